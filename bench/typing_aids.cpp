// Typing into a large document with every aid on: the marks, the preview
// window and the recovery journal (written as the program writes it, after
// each pause and every few seconds while the typing goes on). Keys come at a
// steady pace (12 a second by default) into a textin statement in the
// middle of the document, Return now and then; each key is timed from the
// moment it was due, so time the program spent elsewhere (a journal's
// snapshot, the preview) when the key came counts, up to the editor's
// repaint. Prints the median, the 99th percentile and the slowest key, and
// how many took over 16 and over 50 ms.
//
//   QT_QPA_PLATFORM=offscreen build-bench/bench/brvn_typing_aids_bench [MB] [seconds] [keys a second] [aids]
//
// aids: which aids are on, any of m (marks), p (preview), j (journal); mpj
// by default, "-" for none.

#include "paintwatch.h"
#include "samplefile.h"

#include "app/documentjournal.h"
#include "documents/extrasettingsstore.h"
#include "editor/editortext.h"
#include "statements/frmPreview.h"
#include "statements/statementaids.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include "statements/previewlist.h"
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int mb = args.value(1, QStringLiteral("50")).toInt();
    const int seconds = args.value(2, QStringLiteral("30")).toInt();
    const int rate = args.value(3, QStringLiteral("12")).toInt();
    const QString on = args.value(4, QStringLiteral("mpj"));

    SampleText sample(932);
    QString text;
    while (text.size() < qsizetype(mb) * 1000 * 1000 / 2) {
        text += sample.line();
        text += QStringLiteral("\r\n");
    }
    text += QStringLiteral("nowpc");

    QTemporaryDir folder;
    QWidget window;
    auto *editor = new EditorText(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(editor);
    window.resize(900, 700);
    editor->setDocumentText(text);
    text.clear();
    ExtraSettingsStore extra(folder.path());
    StatementAids aids(&window, editor, extra);
    window.show();
    PaintWatch paints(editor->viewport());
    paints.waitForPaint(60000);
    DocumentJournal journal(editor, on.contains(u'j') ? FilePath::fromName(folder.path()) : FilePath(),
                            QStringLiteral("1-1"));
    QObject::connect(editor, &EditorText::documentChanged, [&] { journal.edited(FilePath(), false); });
    if (!on.contains(u'm'))
        extra.set(&ExtraSettings::problemMarks, false);
    if (on.contains(u'p')) {
        aids.showPreview();
        PaintWatch previewPaints(aids.preview()->List1->viewport());
        previewPaints.waitForPaint(60000);
        while (previewPaints.waitForPaint(1000)) {
        }
    }

    // The caret before the closing brace of a textin statement in the middle.
    QTextBlock line = editor->document()->findBlockByNumber(editor->document()->blockCount() / 2);
    while (line.isValid() && !(line.text().startsWith(QStringLiteral("textin={")) && line.text().endsWith(u'}')))
        line = line.next();
    QTextCursor at(line);
    at.movePosition(QTextCursor::EndOfBlock);
    at.movePosition(QTextCursor::Left);
    editor->setTextCursor(at);
    editor->setFocus();

    const QString keys = sample.typing(seconds * rate);
    const double interval = 1000.0 / rate;
    std::vector<double> each;
    QElapsedTimer clock;
    clock.start();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const double due = double(i) * interval;
        const double now = double(clock.nsecsElapsed()) / 1e6;
        if (due > now)
            QTest::qWait(int(due - now));
        const QChar ch = keys[i];
        if (ch == u'\n')
            QTest::keyClick(editor, Qt::Key_Return);
        else
            QTest::keyClick(editor, char(ch.unicode() < 128 ? ch.unicode() : 'a'));
        paints.waitForPaint(2000);
        each.push_back(double(clock.nsecsElapsed()) / 1e6 - due);
    }
    std::sort(each.begin(), each.end());
    const auto over = [&](double ms) { return std::count_if(each.begin(), each.end(), [&](double x) { return x > ms; }); };
    std::printf("%d MB, %d keys at %d a second, aids on: %s (ms from the key's due time to the repaint)\n"
                "median %.2f  p99 %.2f  slowest %.2f  over 16 ms: %ld  over 50 ms: %ld\n",
                mb, int(each.size()), rate, qPrintable(on), each[each.size() / 2], each[each.size() * 99 / 100],
                each.back(), long(over(16)), long(over(50)));
    return 0;
}
