// What the checks' fixes, the problem list and completion cost on a large
// document (50 MB of sample lines by default) and on one long line (64 KiB),
// with the caret at the line's end.
//
// - a fix of one problem at the caret, against one typed key's edit;
// - every problem of the sample's commonest fixable kind fixed at once,
//   against replace-all of as many matches per match;
// - completion: from the key to the list, at a line's start, after "\c",
//   and at the end of a long line;
// - the problem list: from opening to its first rows, its longest slice
//   (what a key may wait for), until it has looked through the document,
//   and what one key costs while it is open.
//
// Usage: brvn_problemtools_bench [--mb 50] [--line-kib 64]

#include "paintwatch.h"
#include "samplefile.h"

#include "documents/extrasettingsstore.h"
#include "editor/editorlines.h"
#include "editor/editortext.h"
#include "editor/findbar.h"
#include "statements/completionpopup.h"
#include "statements/problemfixer.h"
#include "statements/problemlist.h"
#include "statements/statementaids.h"
#include "statements/statementchecks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

struct Window
{
    QTemporaryDir settings;
    QWidget window;
    EditorText *editor = new EditorText(&window);
    ExtraSettingsStore extra{settings.path()};
    StatementAids *aids = nullptr;
    FindBar *bar = nullptr;

    explicit Window(const QByteArray &bytes)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(editor, 1);
        aids = new StatementAids(&window, editor, extra);
        layout->addWidget(aids->problemList());
        bar = new FindBar(editor, &window);
        layout->addWidget(bar);
        window.resize(900, 700);
        editor->setDocumentBytes(bytes);
        window.show();
        QVERIFY_EXPOSED();
    }
    void QVERIFY_EXPOSED()
    {
        if (!QTest::qWaitForWindowExposed(&window))
            std::fprintf(stderr, "window not exposed\n");
        PaintWatch paints(editor->viewport());
        paints.waitForPaint(60000);
    }
    void caretTo(int line, int column)
    {
        const QTextBlock b = editor->document()->findBlockByNumber(line);
        QTextCursor c(b);
        c.setPosition(b.position() + std::min(column, b.length() - 1));
        editor->setTextCursor(c);
        editor->setFocus();
        QCoreApplication::processEvents();
    }
};

// The time from the key to the list, the key's own handling included.
double completionMs(Window &w, const QString &keys)
{
    QTest::keyClicks(w.editor, keys.chopped(1));
    QCoreApplication::processEvents();
    QElapsedTimer t;
    t.start();
    QTest::keyClicks(w.editor, keys.right(1));
    while (!w.aids->completion()->isShown() && t.elapsed() < 5000)
        QCoreApplication::processEvents();
    const double ms = msSince(t);
    w.aids->completion()->close();
    return ms;
}

void longLine(int kib)
{
    // A textin line of markup and Japanese text, its caret at the end.
    QString line = u"textin={\\b\\fs22 "_s;
    while (line.size() < kib * 1024 / 2)
        line += u"見出し\\cf2 text "_s;
    Window w(QByteArray("edit=topic\r\n"));
    w.editor->setDocumentText(u"edit=topic\r\n"_s + line);
    w.caretTo(1, int(line.size()));
    std::printf("long line of %d KiB (%lld characters), caret at its end:\n", kib, qlonglong(line.size()));
    std::printf("  completion after \"\\c\": %.2f ms\n", completionMs(w, u"\\c"_s));
    QElapsedTimer t;
    t.start();
    QTest::keyClick(w.editor, Qt::Key_A);
    QCoreApplication::processEvents();
    std::printf("  one typed key: %.2f ms\n", msSince(t));
    w.caretTo(1, int(line.size()) + 3);
    t.start();
    const bool fixed = w.aids->fixer()->fixAtCaret();
    QCoreApplication::processEvents();
    std::printf("  fix at the caret (the group left open): %.2f ms (%s)\n", msSince(t), fixed ? "fixed" : "nothing to fix");
}

void largeDocument(int mb)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sample.exs"_s);
    const SampleFile sample = writeSampleFile(path, qint64(mb) << 20, 932);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    Window w(file.readAll());
    const int lines = w.editor->document()->blockCount();
    std::printf("%d MB document, %d lines:\n", mb, lines);

    // The commonest kind of problem with a fix, on the first page.
    const EditorLines editorLines(w.editor);
    QHash<QString, int> kinds;
    int fixLine = -1;
    int fixColumn = 0;
    for (int l = 0; l < SamplePageLines; ++l)
        for (const LineProblem &p : StatementChecks::checkLine(editorLines, l))
            if (!p.fixes.isEmpty()) {
                ++kinds[p.kind];
                if (fixLine < 0 && l > SamplePageLines / 2) {
                    fixLine = l;
                    fixColumn = p.start;
                }
            }
    QString kind;
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        if (kind.isEmpty() || it.value() > kinds.value(kind))
            kind = it.key();

    // One fix, and one key, in the middle of the document.
    const int middle = lines / 2 / SamplePageLines * SamplePageLines;
    w.caretTo(middle + fixLine, fixColumn);
    QElapsedTimer t;
    t.start();
    w.aids->fixer()->fixAtCaret();
    QCoreApplication::processEvents();
    const double fixMs = msSince(t);
    t.start();
    QTest::keyClick(w.editor, Qt::Key_A);
    QCoreApplication::processEvents();
    const double keyMs = msSince(t);
    t.start();
    QTest::keyClick(w.editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    std::printf("  a fix at the caret: %.2f ms; a typed key: %.2f ms; Return: %.2f ms\n", fixMs, keyMs, msSince(t));
    w.editor->undo();

    // Completion in the middle and at the end.
    w.caretTo(middle + 1, 0);
    QTest::keyClick(w.editor, Qt::Key_Return);
    QTest::keyClick(w.editor, Qt::Key_Up);
    std::printf("  completion at a line's start: %.2f ms\n", completionMs(w, u"no"_s));
    QTest::keyClick(w.editor, Qt::Key_End);
    QTest::keyClick(w.editor, Qt::Key_Return);
    std::printf("  completion after \"\\c\": %.2f ms\n", completionMs(w, u"textin={\\c"_s));

    // The problem list.
    ProblemList *list = w.aids->problemList();
    t.start();
    list->open();
    double firstRows = -1;
    double longestSlice = 0;
    QElapsedTimer slice;
    while (!list->isComplete() && t.elapsed() < 600000) {
        slice.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        longestSlice = std::max(longestSlice, msSince(slice));
        if (firstRows < 0 && list->rows()->topLevelItemCount() > 0)
            firstRows = msSince(t);
    }
    const double complete = msSince(t);
    std::printf("  problem list: first rows %.1f ms, longest turn of the event loop %.1f ms, whole document %.0f ms, %lld problems\n",
                firstRows, longestSlice, complete, qlonglong(list->total()));
    w.caretTo(middle + 10, 0);
    t.start();
    QTest::keyClicks(w.editor, u"nowpq"_s);
    QTest::keyClick(w.editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    std::printf("  6 keys with the list open: %.2f ms each\n", msSince(t) / 6);
    list->close();

    // Every problem of the kind, against replace-all per match: gathering
    // the fixes alone first.
    t.start();
    const qsizetype gathered = ProblemFixes::fixesOfKind(editorLines, [&](qsizetype l) {
        return StatementChecks::checkLine(editorLines, l); }, kind).size();
    std::printf("  gathering the %lld fixes of \"%s\": %.0f ms\n", qlonglong(gathered), qPrintable(kind), msSince(t));
    t.start();
    const int fixes = w.aids->fixer()->fixAll(kind);
    QCoreApplication::processEvents();
    const double allMs = msSince(t);
    std::printf("  fix all of \"%s\": %d fixes in %.0f ms (%.2f us each)\n", qPrintable(kind), fixes, allMs,
                fixes ? allMs * 1000 / fixes : 0.0);
    w.editor->undo();
    w.bar->openReplace();
    for (const QString &word : {u"作成者"_s, u"次へ進む"_s, u"確認"_s}) {
        w.bar->findText->setText(word);
        w.bar->replaceText->setText(word + u"名"_s);
        w.editor->moveCursor(QTextCursor::Start);
        t.start();
        const qsizetype replaced = w.bar->replaceAll();
        QCoreApplication::processEvents();
        const double replaceMs = msSince(t);
        std::printf("  replace-all: %lld matches in %.0f ms (%.2f us each)\n", qlonglong(replaced), replaceMs,
                    replaced ? replaceMs * 1000 / replaced : 0.0);
        w.editor->undo();
    }
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int mb = 50;
    int kib = 64;
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--mb") == 0)
            mb = atoi(argv[i + 1]);
        if (qstrcmp(argv[i], "--line-kib") == 0)
            kib = atoi(argv[i + 1]);
    }
    longLine(kib);
    largeDocument(mb);
    return 0;
}
