#include "documents/linefile.h"
#include "editor/editortext.h"
#include "editor/keysender.h"
#include "editor/problemmarks.h"
#include "statements/completionpopup.h"
#include "statements/problemfixer.h"
#include "statements/problemlist.h"
#include "statements/statementaids.h"
#include "support/windows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTreeWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

// The checks' fixes, the problem list and completion in the main window.
class tst_problemtools : public QObject
{
    Q_OBJECT
private slots:
    void keyFixesTheProblemAtTheCaretAndUndoTakesItBack();
    void fixingAllOfAKindIsOneUndoStep();
    void aFixThatWouldMakeALineTooLongIsRefused();
    void problemListFollowsEditsAndGoesToARow();
    void completionListsColoursAndWritesTheChosenOne();
    void completionStaysAwayFromTheProgramsOwnKeysAndPastes();
};

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

QString lineText(EditorText *editor, int line)
{
    return editor->document()->findBlockByNumber(line).text();
}

void pressKey(QWidget *w, const QKeySequence &sequence)
{
    const QKeyCombination k = sequence[0];
    QTest::keyClick(w, k.key(), k.keyboardModifiers());
}

}  // namespace

void tst_problemtools::keyFixesTheProblemAtTheCaretAndUndoTakesItBack()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    EditorText *editor = f.w.editor();
    const QString broken = u8("ｔｅｘｔｉｎ＝｛＼ｂ 見出し｝");
    f.setTextAndSelect(u8("edit=topic\n") + broken, 13, 13);
    pressKey(editor, QKeySequence(u8("Ctrl+.")));
    QCOMPARE(lineText(editor, 1), u8(R"(textin={\b 見出し})"));
    QCOMPARE(lineText(editor, 0), u8("edit=topic"));
    editor->undo();
    QCOMPARE(lineText(editor, 1), broken);

    // Where no problem is, the key changes nothing.
    f.setTextAndSelect(u8("nowpc"), 2, 2);
    pressKey(editor, QKeySequence(u8("Ctrl+.")));
    QCOMPARE(editor->toPlainText(), u8("nowpc"));
}

void tst_problemtools::fixingAllOfAKindIsOneUndoStep()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    EditorText *editor = f.w.editor();
    const QString text = u8("ｎｏｗｐｃ\ntextin={\\b 「重要」　です}\nedit＝ｔｏｐｉｃ\n  nowpt\n’メモ");
    f.setTextAndSelect(text, 0, 0);
    ProblemFixer *fixer = f.w.statementAids()->fixer();
    QCOMPARE(fixer->fixAll(u8("full-width")), 3);
    QCOMPARE(editor->toPlainText(), u8("nowpc\ntextin={\\b 「重要」　です}\nedit=topic\n  nowpt\n'メモ"));
    editor->undo();
    QCOMPARE(editor->toPlainText(), text);
}

void tst_problemtools::aFixThatWouldMakeALineTooLongIsRefused()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    EditorText *editor = f.w.editor();
    // A link without its target, padded to a byte short of the limit.
    QString line = u8(R"(textin={\uldb a})");
    line += QString(LineFile::LongestLineBytes - 1 - line.size(), QLatin1Char('x'));
    f.setTextAndSelect(line, 9, 9);
    QSignalSpy refused(editor, &EditorText::refused);
    QVERIFY(!f.w.statementAids()->fixer()->fixAtCaret());
    QCOMPARE(refused.size(), 1);
    QCOMPARE(lineText(editor, 0), line);
}

void tst_problemtools::problemListFollowsEditsAndGoesToARow()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    EditorText *editor = f.w.editor();
    f.setTextAndSelect(u8("edit=topic\nnowpc\nnowpx\nseltext"), 0, 0);
    pressKey(editor, QKeySequence(u8("Ctrl+Shift+M")));
    ProblemList *list = f.w.statementAids()->problemList();
    QVERIFY(list->isVisible());
    QTRY_COMPARE(list->rows()->topLevelItemCount(), 1);
    QCOMPARE(list->rows()->topLevelItem(0)->text(0), u8("3"));
    QVERIFY(list->summary()->text().startsWith(u8("問題 1件")));

    // A problem typed above it, and a line taken out between.
    QTextCursor c(editor->document()->findBlockByNumber(0));
    c.insertText(u8("nowpq\n"));
    QTRY_COMPARE(list->rows()->topLevelItemCount(), 2);
    QCOMPARE(list->rows()->topLevelItem(0)->text(0), u8("1"));
    QCOMPARE(list->rows()->topLevelItem(1)->text(0), u8("4"));
    c = QTextCursor(editor->document()->findBlockByNumber(2));
    c.select(QTextCursor::BlockUnderCursor);
    c.removeSelectedText();  // "nowpc" and the line break before it
    QTRY_COMPARE(list->rows()->topLevelItem(1)->text(0), u8("3"));
    QCOMPARE(list->total(), 2);

    // Enter on a row puts the caret on its problem.
    list->rows()->setFocus();
    list->rows()->setCurrentItem(list->rows()->topLevelItem(1));
    QTest::keyClick(list->rows(), Qt::Key_Return);
    QCOMPARE(editor->textCursor().blockNumber(), 2);
    QCOMPARE(editor->textCursor().selectedText(), u8("nowpx"));
    QTRY_VERIFY(editor->hasFocus());

    // Escape closes it, and closed it keeps nothing.
    list->rows()->setFocus();
    QTest::keyClick(list->rows(), Qt::Key_Escape);
    QVERIFY(!list->isVisible());
}

void tst_problemtools::completionListsColoursAndWritesTheChosenOne()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    EditorText *editor = f.w.editor();
    f.setTextAndSelect(u8("textin={"), 8, 8);
    CompletionPopup *completion = f.w.statementAids()->completion();
    QTest::keyClicks(editor, u8("\\c"));
    QTRY_VERIFY(completion->isShown());
    QTreeWidget *list = completion->list();
    QCOMPARE(list->topLevelItemCount(), 16);
    QCOMPARE(list->topLevelItem(0)->text(1), u8("黒"));
    QCOMPARE(list->topLevelItem(1)->text(0), u8("cf2"));
    QVERIFY(!list->topLevelItem(1)->icon(0).isNull());
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!completion->isShown());
    QCOMPARE(lineText(editor, 0), u8(R"(textin={\cf2)"));

    // Typing on while the list is open: the capital filter still lowers.
    QTest::keyClicks(editor, u8(" \\U"));
    QTRY_VERIFY(completion->isShown());
    QCOMPARE(lineText(editor, 0), u8(R"(textin={\cf2 \u)"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!completion->isShown());
    QCOMPARE(lineText(editor, 0), u8(R"(textin={\cf2 \u)"));

    // Keys that come faster than the list is made again act on the text as it
    // is: a word ended by a space, then Enter, is a line break, not a choice.
    f.setTextAndSelect(QString(), 0, 0);
    QTest::keyClicks(editor, u8("a"));
    QTRY_VERIFY(completion->isShown());
    QTest::keyClick(editor, Qt::Key_Space);
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(editor->toPlainText(), u8("a \n"));

    // Turned off from the context menu, kept in the extra settings.
    f.w.findChild<QAction *>(u8("completion"))->trigger();
    QTest::keyClicks(editor, u8("l"));
    QCoreApplication::processEvents();
    QVERIFY(!completion->isShown());
}

void tst_problemtools::completionStaysAwayFromTheProgramsOwnKeysAndPastes()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    EditorText *editor = f.w.editor();
    CompletionPopup *completion = f.w.statementAids()->completion();
    f.setTextAndSelect(QString(), 0, 0);
    // The keys of a toolbar statement.
    KeySender::type(editor, u8("nowp"));
    QTRY_COMPARE(editor->toPlainText(), u8("nowp"));
    QCoreApplication::processEvents();
    QVERIFY(!completion->isShown());
    // A paste.
    QApplication::clipboard()->setText(u8("\nnow"));
    editor->paste();
    QCoreApplication::processEvents();
    QVERIFY(!completion->isShown());
    // The author's own key after it does open it.
    QTest::keyClicks(editor, u8("p"));
    QTRY_VERIFY(completion->isShown());
    QCOMPARE(completion->list()->topLevelItemCount(), 5);
}

QTEST_MAIN(tst_problemtools)
#include "tst_problemtools.moc"
