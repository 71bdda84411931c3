// What the statement checks and the preview cost while the author types, on
// documents of 1,000 and 10,000 lines (the sample lines of samplefile.h:
// statements, comments and text lines, many of which the checks mark).
//
// For each size an editor is shown in a window with the program's aids (the
// marks and the preview), and measured:
// - the checks of the whole document (what the idle pass does after a load);
// - per key: the checks redone after it (the changed line and its reach), and
//   the whole key, its repaint included, with the marks on and with them off;
// - the preview: opening it (reading every statement, laying out and
//   painting the list), and per key typed into a statement, from the key to
//   the preview's repaint, with text keys and with Return (which moves every
//   entry below).
//
// First, the checks of one long line of each shape that costs most per
// character (braces, bytes kept as read, button markup, paragraph and style
// words), at 64 KiB and 1 MiB: a line's checks grow with its length, not
// with what they find in it. `--long-lines` prints that table alone.

#include "paintwatch.h"
#include "samplefile.h"

#include "documents/documentlines.h"
#include "editor/editorlines.h"
#include "platform/cp932.h"
#include "documents/extrasettingsstore.h"
#include "editor/editortext.h"
#include "editor/problemmarks.h"
#include "statements/frmPreview.h"
#include "statements/statementaids.h"
#include "statements/statementchecks.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include "statements/previewlist.h"
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

struct Spread
{
    double mean = 0, median = 0, max = 0;
};

Spread spreadOf(std::vector<double> v)
{
    Spread s;
    if (v.empty())
        return s;
    for (double x : v)
        s.mean += x;
    s.mean /= double(v.size());
    std::sort(v.begin(), v.end());
    s.median = v[v.size() / 2];
    s.max = v.back();
    return s;
}

void caretToLine(EditorText &editor, int line, bool atEnd)
{
    QTextCursor c(editor.document()->findBlockByNumber(line));
    if (atEnd)
        c.movePosition(QTextCursor::EndOfBlock);
    editor.setTextCursor(c);
}

// The middle textin statement: where the keys go.
int middleStatement(EditorText &editor)
{
    for (QTextBlock b = editor.document()->findBlockByNumber(editor.document()->blockCount() / 2); b.isValid(); b = b.next())
        if (b.text().startsWith(u"textin={"_s) && b.text().endsWith(u'}'))
            return b.blockNumber();
    return editor.document()->blockCount() / 2;
}

// Keys typed before the statement's closing brace, each timed up to the
// watched widget's repaint.
Spread typeAndWait(EditorText &editor, PaintWatch &watch, const QString &keys)
{
    std::vector<double> each;
    QElapsedTimer t;
    for (const QChar ch : keys) {
        t.start();
        if (ch == u'\n')
            QTest::keyClick(&editor, Qt::Key_Return);
        else
            QTest::keyClick(&editor, char(ch.unicode()));
        watch.waitForPaint(2000);
        each.push_back(msSince(t));
    }
    return spreadOf(each);
}

// One line of `unit` repeated to `bytes` characters behind "textin=".
QString longLine(const QString &unit, qsizetype characters)
{
    QString line = u"textin="_s;
    line.reserve(characters + unit.size());
    while (line.size() < characters)
        line += unit;
    return line;
}

void longLineTable()
{
    const QString keptBytes = QString(QChar(Cp932::EscapeBase + 0x81)) + QChar(Cp932::EscapeBase + 0xA0);
    const struct
    {
        const char *name;
        QString unit;
    } shapes[] = {
        {"{ repeated", u"{"_s},
        {"stray bytes", keptBytes},
        {"\\b\\{Button a,b\\b0 ...", uR"(\b\{Button a,b\b0\{Button a,b)"_s},
        {"\\par repeated", uR"(\par)"_s},
        {"\\b a\\b0 a repeated", uR"(\b a\b0 a)"_s},
        {"} repeated", u"}"_s},
        {"{a repeated", u"{a"_s},
    };
    std::printf("checks of one line (ms per line; problems found)\n");
    std::printf("%-26s %14s %10s %14s %10s %8s\n", "shape", "64 KiB", "problems", "1 MiB", "problems", "ratio");
    for (const auto &shape : shapes) {
        double ms[2] = {};
        int found[2] = {};
        int i = 0;
        for (qsizetype size : {qsizetype(64) * 1024, qsizetype(1024) * 1024}) {
            const LineList lines({longLine(shape.unit, size)});
            const int rounds = size > 100000 ? 3 : 20;
            QElapsedTimer t;
            t.start();
            for (int r = 0; r < rounds; ++r)
                found[i] = int(StatementChecks::checkLine(lines, 0).size());
            ms[i] = msSince(t) / rounds;
            ++i;
        }
        std::printf("%-26s %14.2f %10d %14.2f %10d %8.1f\n", shape.name, ms[0], found[0], ms[1], found[1], ms[1] / ms[0]);
        std::fflush(stdout);
    }
    std::printf("\n");
}

struct Figures
{
    int lines = 0;
    int problems = 0;
    double wholeCheckMs = 0;
    double recheckUs = 0;
    Spread keyMarksOn, keyMarksOff;
    double previewOpenMs = 0;
    double previewSettledMs = 0;
    int previewEntries = 0;
    Spread previewKey, previewReturn;
};

Figures measure(int lineCount, int keys)
{
    Figures f;
    f.lines = lineCount;
    SampleText sample(932);
    QStringList lines;
    for (int i = 0; i < lineCount; ++i)
        lines << sample.line();

    QTemporaryDir settings;
    QWidget window;
    auto *editor = new EditorText(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(editor);
    window.resize(900, 700);
    editor->setDocumentText(lines.join(u"\r\n"_s));
    ExtraSettingsStore extra(settings.path());
    StatementAids aids(&window, editor, extra);
    ProblemMarks *marks = aids.marks();
    window.show();
    PaintWatch editorPaints(editor->viewport());
    editorPaints.waitForPaint(60000);

    QElapsedTimer t;
    t.start();
    f.problems = int(marks->all().size());
    f.wholeCheckMs = msSince(t);

    // The checks one key costs: its line and the lines within reach.
    const int line = middleStatement(*editor);
    const EditorLines editorLines(editor);
    constexpr int Rounds = 2000;
    t.start();
    for (int r = 0; r < Rounds; ++r)
        for (int l = line - StatementChecks::Reach; l <= line + StatementChecks::Reach; ++l)
            StatementChecks::checkLine(editorLines, l);
    f.recheckUs = msSince(t) * 1000 / Rounds;

    QString text;
    for (int i = 0; i < keys; ++i)
        text += QChar(u'a' + i % 26);
    caretToLine(*editor, line, true);
    editor->moveCursor(QTextCursor::Left);
    f.keyMarksOn = typeAndWait(*editor, editorPaints, text);
    extra.set(&ExtraSettings::problemMarks, false);
    f.keyMarksOff = typeAndWait(*editor, editorPaints, text);
    extra.set(&ExtraSettings::problemMarks, true);

    t.start();
    aids.showPreview();
    frmPreview *preview = aids.preview();
    PaintWatch previewPaints(preview->List1->viewport());
    previewPaints.waitForPaint(60000);
    f.previewOpenMs = msSince(t);
    // A long list is laid out in batches after its first paint; until the
    // last batch is painted.
    double last = f.previewOpenMs;
    while (previewPaints.waitForPaint(300))
        last = msSince(t);
    f.previewSettledMs = last;
    f.previewEntries = preview->model()->rowCount();

    caretToLine(*editor, line, true);
    editor->moveCursor(QTextCursor::Left);
    f.previewKey = typeAndWait(*editor, previewPaints, text);
    caretToLine(*editor, line, false);
    f.previewReturn = typeAndWait(*editor, previewPaints, QString(std::min(keys, 50), u'\n'));
    preview->hide();
    return f;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    longLineTable();
    if (app.arguments().contains(u"--long-lines"_s))
        return 0;
    const int keys = 200;
    std::printf("statement checks and preview, %d keys per run (ms unless said)\n\n", keys);
    std::printf("%7s %9s %12s %12s | %-26s | %-26s | %18s %8s | %-26s | %-26s\n", "lines", "problems",
                "whole check", "recheck/key", "key, marks on  mean/med/max", "key, marks off mean/med/max",
                "preview on/settled", "entries", "key to preview  mean/med/max", "Return to preview mean/med/max");
    for (int lines : {1000, 10000}) {
        const Figures f = measure(lines, keys);
        std::printf("%7d %9d %12.1f %9.1f us | %7.3f %7.3f %8.3f | %7.3f %7.3f %8.3f | %8.1f /%8.1f %8d | %7.3f %7.3f %8.3f | "
                    "%7.3f %7.3f %8.3f\n",
                    f.lines, f.problems, f.wholeCheckMs, f.recheckUs, f.keyMarksOn.mean, f.keyMarksOn.median,
                    f.keyMarksOn.max, f.keyMarksOff.mean, f.keyMarksOff.median, f.keyMarksOff.max, f.previewOpenMs, f.previewSettledMs,
                    f.previewEntries, f.previewKey.mean, f.previewKey.median, f.previewKey.max, f.previewReturn.mean,
                    f.previewReturn.median, f.previewReturn.max);
        std::fflush(stdout);
    }
    return 0;
}
