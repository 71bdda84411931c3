// What the statements' colours cost: opening (the text put in and its first
// screen painted) and typing (each key up to its repaint) on a document of
// 10,000 sample lines and one of 50 MB, with the colours on and without them.
//
//   brvn_colours_bench [--keys N] [--sizes 10000,50M]

#include "paintwatch.h"
#include "samplefile.h"

#include "editor/editortext.h"
#include "statements/statementcolours.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Dividing nanoseconds by 1e6 keeps sub-millisecond precision, e.g. 1,500,000 ns gives 1.5 ms.
double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// Figures for one document with colours on or off; coloured stays 0 when the colours are off.
struct Run
{
    double openMs = 0;
    double mean = 0, median = 0, p99 = 0, max = 0;
    int coloured = 0;
};

// Each run builds its own window and editor, so the off and on runs start alike. keys must be at
// least 1, because the statistics index the sorted times.
Run measure(const QString &text, bool colours, int keys)
{
    Run r;
    QWidget window;
    auto *editor = new EditorText(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(editor);
    window.resize(900, 700);
    // The colourer is parented to the editor and freed with the window; when colours are off, it
    // is null and r.coloured stays 0.
    StatementColours *c = colours ? new StatementColours(editor) : nullptr;
    window.show();
    QTest::qWaitForWindowExposed(&window);
    PaintWatch paints(editor->viewport());

    QElapsedTimer t;
    t.start();
    editor->setDocumentText(text);
    paints.waitForPaint(120000);
    r.openMs = msSince(t);

    // Into the middle of the document, then the keys.
    QTextCursor cursor(editor->document()->findBlockByNumber(editor->document()->blockCount() / 2));
    // The caret goes to the end of the middle block, e.g. block 5,000 of 10,000, so every key
    // appends to an existing line in view.
    cursor.movePosition(QTextCursor::EndOfBlock);
    editor->setTextCursor(cursor);
    editor->centerCursor();
    paints.waitForPaint(2000);
    std::vector<double> each;
    const QString typed = QStringLiteral("textin={\\b a}");
    for (int i = 0; i < keys; ++i) {
        // Keys cycle through the string's 13 characters, so key 14 is 't' again.
        const QChar ch = typed[i % typed.size()];
        t.start();
        QTest::keyClick(editor, char(ch.unicode()));
        paints.waitForPaint(2000);
        each.push_back(msSince(t));
    }
    std::sort(each.begin(), each.end());
    for (double x : each)
        r.mean += x;
    r.mean /= double(each.size());
    // The times are already sorted; with 200 keys the median is index 100.
    r.median = each[each.size() / 2];
    // With 200 keys p99 is index 198; min keeps the index in range for small counts, e.g. 1 key
    // gives index 0.
    r.p99 = each[std::min(each.size() - 1, each.size() * 99 / 100)];
    r.max = each.back();
    r.coloured = c ? c->linesColoured() : 0;
    return r;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int keys = 200;
    QStringList sizes = {QStringLiteral("10000"), QStringLiteral("50M")};
    const QStringList args = app.arguments();
    // Options are read as pairs; stopping before the last argument keeps args[i + 1] valid.
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--keys"))
            keys = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--sizes"))
            sizes = args[i + 1].split(QLatin1Char(','));
    }
    std::printf("statement colours: open (text in, first paint) and %d keys, each to its repaint (ms)\n", keys);
    std::printf("%-12s %-8s %10s | %8s %8s %8s %8s | %s\n", "document", "colours", "open", "mean", "median", "p99", "max",
                "lines coloured");
    for (const QString &size : sizes) {
        // Made anew for each size with the same argument.
        SampleText sample(932);
        QStringList lines;
        if (size.endsWith(QLatin1Char('M'))) {
            // "50M" gives 25,000,000 characters; each line counts its length plus 2 for its CRLF.
            const qint64 chars = size.chopped(1).toLongLong() * 1000 * 1000 / 2;  // about two bytes a character
            qint64 n = 0;
            while (n < chars) {
                lines << sample.line();
                n += lines.last().size() + 2;
            }
        } else {
            for (int i = 0; i < size.toInt(); ++i)
                lines << sample.line();
        }
        const QString text = lines.join(QStringLiteral("\r\n"));
        // Both runs use the same text, off first.
        for (bool colours : {false, true}) {
            const Run r = measure(text, colours, keys);
            std::printf("%-12s %-8s %10.1f | %8.2f %8.2f %8.2f %8.2f | %d\n",
                        qPrintable(size.endsWith(QLatin1Char('M')) ? size + QStringLiteral("B") : size + QStringLiteral(" lines")),
                        colours ? "on" : "off", r.openMs, r.mean, r.median, r.p99, r.max, r.coloured);
            // Rows appear as each run ends, even when output is piped.
            std::fflush(stdout);
        }
    }
    return 0;
}
