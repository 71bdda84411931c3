/*
 * Drives the main window through Qt Test to check the statement aids from the user's side: problem
 * marks drawn under a line and shown as tooltips, F8 and Shift+F8 moving between problems, a
 * statement's look shown on hover, the editor's context menu with its saved marks setting, and the
 * preview window that follows the caret. Each test builds a MainWindowFixture, shows it, seeds the
 * editor with setTextAndSelect, then sends keys, mouse and help events and checks the problem
 * list, the cursor, tooltip text or pixels grabbed from the viewport. The helpers turn character
 * columns into viewport points so that hover and pixel checks land on the intended characters.
 * cleanup hides the tooltip after each test, so that QToolTip::text left by one test cannot
 * satisfy the next.
 */
#include "documents/extrasettings.h"
#include "editor/problemmarks.h"
#include "statements/frmPreview.h"
#include "statements/statementaids.h"
#include "statements/textincompose.h"
#include "support/events.h"
#include "support/windows.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include "statements/previewlist.h"
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// A point in the middle of the characters from..to of a line, just below
// their baseline, in the editor's viewport.
QPoint markPoint(EditorText *editor, int line, int from, int to)
{
    // The rectangles of cursors at from and to give the left edges; the point lies midway between
    // them, so from 7 to 8 lands in the middle of the one character at column 7. The y comes from
    // the start rectangle alone, two pixels above its bottom, so from and to must share a visual
    // line.
    const QTextBlock block = editor->document()->findBlockByNumber(line);
    QTextCursor c(block);
    c.setPosition(block.position() + from);
    const QRect start = editor->cursorRect(c);
    c.setPosition(block.position() + to);
    const QRect end = editor->cursorRect(c);
    return {(start.left() + end.left()) / 2, start.bottom() - 2};
}

// Pixels of the error colour drawn under the characters from..to.
int redPixelsUnder(EditorText *editor, int line, int from, int to)
{
    // The grab is in device pixels while markPoint works in logical ones, hence the scaling by
    // devicePixelRatio when reading each pixel below.
    const QImage image = editor->viewport()->grab().toImage();
    const QPoint p = markPoint(editor, line, from, to);
    // Half the range's width, at least 2 pixels, so the scan spans the whole range even for one
    // narrow character; rows run 6 pixels above and below the point.
    const int halfWidth = std::max(2, std::abs(p.x() - markPoint(editor, line, from, from).x()));
    int red = 0;
    for (int x = p.x() - halfWidth; x <= p.x() + halfWidth; ++x)
        for (int y = p.y() - 6; y <= p.y() + 6; ++y) {
            const QColor c = image.pixelColor(x * image.devicePixelRatio(), y * image.devicePixelRatio());
            // Counts strongly red pixels with little green or blue rather than one exact colour,
            // so antialiased edges of the underline still count.
            red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
    return red;
}

QString hoverTip(EditorText *editor, const QPoint &point)
{
    // A synthetic ToolTip help event with both local and global positions stands in for the
    // pointer resting there; the result is whatever tip QToolTip reports afterwards, which is why
    // a test expecting an empty tip hides the old one first.
    QHelpEvent help(QEvent::ToolTip, point, editor->viewport()->mapToGlobal(point));
    QApplication::sendEvent(editor->viewport(), &help);
    return QToolTip::text();
}

}  // namespace

class tst_statementaids : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test function.
    void cleanup() { QToolTip::hideText(); }
    void marksAppearAndVanishAsALineIsTypedAndFixed();
    void f8SelectsAPlaceholderThatTypingReplaces();
    void shiftF8GoesBackRoundTheDocument();
    void restingOnAStatementShowsItsLook();
    void contextMenuEntriesAndTheRememberedChoice();
    void previewFollowsTheCaretAndTheTyping();
    void previewRowTakesTheCaretThereEscapeCloses();
    void previewTakesTheKeysOnF5Again();
};

void tst_statementaids::marksAppearAndVanishAsALineIsTypedAndFixed()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    EditorText *editor = f.w.editor();
    f.setTextAndSelect(QString(), 0, 0);
    QTest::keyClicks(editor, u8("textin={\\b heading"));
    ProblemMarks *marks = f.w.statementAids()->marks();
    QCOMPARE(marks->problemsOf(0).size(), 1);
    QCOMPARE(marks->problemsOf(0)[0].start, 7);
    QCOMPARE(marks->problemsOf(0)[0].severity, LineProblem::Severity::Error);
    // Painting happens later than the check, so the red pixels are awaited with QTRY rather than
    // tested at once.
    QTRY_VERIFY(redPixelsUnder(editor, 0, 7, 8) > 0);
    // The mark runs from the brace to the end of the line, where its "}" is missing.
    QCOMPARE(marks->problemsOf(0)[0].length, 11);
    const QString message = marks->withMessages(0).value(0).message;
    QVERIFY(message.contains(u8("「{」が閉じられていません")));
    // The pointer on the brace gives the mark's message; over columns 0 to 6, the statement word,
    // it gives the statement's own tip instead.
    QCOMPARE(hoverTip(editor, markPoint(editor, 0, 7, 8)), message);
    // Elsewhere on the line the pointer finds the statement, not the mark.
    QVERIFY(hoverTip(editor, markPoint(editor, 0, 0, 6)) != message);

    QTest::keyClicks(editor, u8("}"));
    // The problem list updates at once on typing, while the repaint that removes the red is
    // awaited below.
    QVERIFY(marks->problemsOf(0).isEmpty());
    QTRY_COMPARE(redPixelsUnder(editor, 0, 7, 8), 0);
    QCOMPARE(editor->document()->firstBlock().text(), u8("textin={\\b heading}"));
}

void tst_statementaids::f8SelectsAPlaceholderThatTypingReplaces()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    EditorText *editor = f.w.editor();
    const QString link = Textin::Linkin({.text = u8("詳細")});
    f.setTextAndSelect(u8("edit=topic\r\n") + link, 0, 0);

    QTest::keyClick(editor, Qt::Key_F8);
    QCOMPARE(editor->textCursor().selectedText(), Textin::ContextIdPlaceholder);
    QTRY_VERIFY(QToolTip::text().contains(u8("コンテキストＩＤがまだ入力されていません")));

    QTest::keyClicks(editor, u8("IDH_DETAIL"));
    // The ID typed in capitals is expected in the line in lower case.
    QCOMPARE(editor->document()->findBlockByNumber(1).text(),
             u8("textin={\\uldb\\cf4\\fs22\\ql 詳細}{\\v* !JumpID(idh_detail)}"));
    QVERIFY(f.w.statementAids()->marks()->all().isEmpty());
    // With no problems left, F8 shows NoProblemsText and leaves the cursor without a selection.
    QTest::keyClick(editor, Qt::Key_F8);
    QTRY_COMPARE(QToolTip::text(), ProblemMarks::NoProblemsText);
    QVERIFY(!editor->textCursor().hasSelection());
}

void tst_statementaids::shiftF8GoesBackRoundTheDocument()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    EditorText *editor = f.w.editor();
    // Problems on lines 0 and 2; the caret on line 1.
    f.setTextAndSelect(u8("nowpx\r\nnowpc\r\nword=x"), 8, 8);
    QTest::keyClick(editor, Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(editor->textCursor().selectedText(), u8("nowpx"));
    QTest::keyClick(editor, Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(editor->textCursor().selectedText(), u8("x"));
    QCOMPARE(editor->textCursor().blockNumber(), 2);
    // F8 forward from the last problem wraps to the first.
    QTest::keyClick(editor, Qt::Key_F8);
    QCOMPARE(editor->textCursor().selectedText(), u8("nowpx"));
}

void tst_statementaids::restingOnAStatementShowsItsLook()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    EditorText *editor = f.w.editor();
    f.setTextAndSelect(u8("textin={\\b\\fs28\\cf6\\f8\\qc Warning}\r\nnowpc"), 0, 0);
    // Resting on columns 2 to 4 of a textin line gives a rich-text tip rendering the markup: bold
    // weight, the colour and the text appear, the statement source does not.
    const QString tip = hoverTip(editor, markPoint(editor, 0, 2, 4));
    QVERIFY2(tip.contains(u8("font-weight:700")) && tip.contains(u8("#ff0000")) && tip.contains(u8(">Warning<")),
             qPrintable(tip));
    QVERIFY(!tip.contains(u8("textin=")));
    // A line of another statement shows nothing.
    QToolTip::hideText();
    // The tip must be gone before the next hover, since hoverTip reads whatever tip is shown.
    QTRY_VERIFY(QToolTip::text().isEmpty());
    QCOMPARE(hoverTip(editor, markPoint(editor, 1, 1, 3)), QString());
}

void tst_statementaids::contextMenuEntriesAndTheRememberedChoice()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    EditorText *editor = f.w.editor();
    f.setTextAndSelect(u8("nowpx"), 0, 0);

    // A synthetic mouse context-menu event over "nowpx", a misspelt word, so the menu opens with
    // that problem's fixes.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 10), editor->viewport()->mapToGlobal(QPoint(20, 10)));
    QApplication::sendEvent(editor->viewport(), &event);
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    QStringList captions;
    for (const QAction *a : menu->actions()) {
        captions << a->text();
        // Each caption gets "|" and its shortcut in portable form, so one string list checks text
        // and keys together; separators show as empty captions.
        if (!a->shortcut().isEmpty())
            captions.last() += u'|' + a->shortcut().toString(QKeySequence::PortableText);
        // Each key, when given, shows in the menu.
        QVERIFY(a->shortcut().isEmpty() || a->isShortcutVisibleInContextMenu());
    }
    QCOMPARE(captions.mid(captions.size() - 8),
             (QStringList{QString(), u8("次の問題へ(&N)|F8"), u8("前の問題へ(&B)|Shift+F8"), u8("問題の印を表示(&M)"),
                          u8("問題の一覧(&I)|Ctrl+Shift+M"), QString(), u8("プレビュー(&V)|F5"), u8("入力候補を表示(&O)")}));
    // The fixes of the problem under the pointer come first, then the editor's own entries.
    QCOMPARE(captions.mid(0, 7), (QStringList{u8("nowpcに直す"), u8("nowptに直す"), u8("nowpkに直す"), u8("nowpaに直す"),
                                              u8("nowpbに直す"), u8("同じ種類の問題をすべて直す"), QString()}));
    // More than 15 entries means the editor's own entries lie between the fixes at the top and the
    // statement-aid entries at the end.
    QVERIFY(captions.size() > 15);
    // Of the last 8 captions the fourth, index size - 5, is the checkable marks toggle.
    QAction *marksShown = menu->actions()[captions.size() - 5];
    QVERIFY(marksShown->isCheckable() && marksShown->isChecked());
    marksShown->trigger();
    menu->close();

    // Turning the marks off empties the problem list and disables the nextProblem action.
    QVERIFY(f.w.statementAids()->marks()->problemsOf(0).isEmpty());
    QVERIFY(!action(f.w, u8("nextProblem"))->isEnabled());
    QFile extra(f.s.folder.filePath(ExtraSettingsFile::FileName));
    QVERIFY(extra.open(QIODevice::ReadOnly));
    // The choice is written to the extra settings file as these exact bytes, with no BRVN.ini
    // created beside it.
    QCOMPARE(extra.readAll(), QByteArray("LineNumbers=#FALSE#\r\nProblemMarks=#FALSE#\r\nColours=#TRUE#\r\nCompletion=#TRUE#\r\n"));
    QVERIFY(!QFile::exists(f.s.folder.filePath(u8("BRVN.ini"))));

    // The next window starts with the marks off.
    frmMain again(f.s.services());
    again.editor()->setDocumentText(u8("nowpx"));
    QVERIFY(!again.findChild<QAction *>(u8("problemMarks"))->isChecked());
    QVERIFY(again.statementAids()->marks()->all().isEmpty());
    again.findChild<QAction *>(u8("problemMarks"))->trigger();
    QCOMPARE(again.statementAids()->marks()->all().size(), 1);
}

void tst_statementaids::previewFollowsTheCaretAndTheTyping()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    EditorText *editor = f.w.editor();
    f.setTextAndSelect(u8("edit=topic\r\ntextin={\\b a}\r\nnowpc\r\ntextin={\\i \r\nseltext\r\ntextin=}\r\ntextin={c}"),
                       0, 0);
    QTest::keyClick(editor, Qt::Key_F5);
    frmPreview *preview = f.w.statementAids()->preview();
    QVERIFY(preview);
    QTRY_VERIFY(preview->isVisible());
    QCOMPARE(preview->windowTitle(), u8("プレビュー"));
    QCOMPARE(QApplication::focusWidget(), editor);
    TextinPreviewModel *model = preview->model();
    QCOMPARE(model->rowCount(), 3);
    QVERIFY(model->data(model->index(1)).toString().contains(u8("（選択した文字列）")));

    const auto caretTo = [&](int line, int column) {
        QTextCursor c(editor->document()->findBlockByNumber(line));
        c.setPosition(c.position() + column);
        editor->setTextCursor(c);
    };
    caretTo(4, 2);
    QCOMPARE(preview->currentRow(), 1);
    caretTo(2, 0);
    QCOMPARE(preview->currentRow(), -1);
    caretTo(1, 12);
    QCOMPARE(preview->currentRow(), 0);

    // Typing "bc" before the "}" turns the text "a" into "abc", and the row's rendering follows at
    // once.
    QTest::keyClicks(editor, u8("bc"));
    QVERIFY(model->data(model->index(0)).toString().contains(u8(">abc<")));
    QCOMPARE(preview->currentRow(), 0);

    // Column 10 is the end of "textin={c}"; a new line after it becomes the fourth row, and the
    // caret on it makes it current.
    caretTo(6, 10);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, u8("textin={new}"));
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(preview->currentRow(), 3);
    QVERIFY(model->data(model->index(3)).toString().contains(u8(">new<")));
}

void tst_statementaids::previewRowTakesTheCaretThereEscapeCloses()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    EditorText *editor = f.w.editor();
    f.setTextAndSelect(u8("edit=topic\r\ntextin={a}\r\nnowpc\r\ntextin={\\i \r\nseltext\r\ntextin=}\r\ntextin={c}"),
                       0, 0);
    QTest::keyClick(editor, Qt::Key_F5);
    frmPreview *preview = f.w.statementAids()->preview();
    QVERIFY(preview);
    QTRY_VERIFY(preview->isVisible());
    QAbstractItemView *list = preview->List1;
    // A click on the third entry (the last statement, line 7): the caret
    // goes to its start and the editor has the keyboard.
    const QRect third = list->visualRect(preview->model()->index(2));
    QVERIFY(third.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    QCOMPARE(editor->textCursor().blockNumber(), 6);
    QCOMPARE(editor->textCursor().positionInBlock(), 0);
    QCOMPARE(preview->currentRow(), 2);
    QTRY_COMPARE(QApplication::focusWidget(), editor);

    // Enter in the window goes to the highlighted entry: the group's first line.
    QTextCursor c(editor->document()->findBlockByNumber(4));
    c.movePosition(QTextCursor::EndOfBlock);
    editor->setTextCursor(c);
    QCOMPARE(preview->currentRow(), 1);
    preview->activateWindow();
    QTest::keyClick(preview, Qt::Key_Return);
    QCOMPARE(editor->textCursor().blockNumber(), 3);
    QCOMPARE(editor->textCursor().positionInBlock(), 0);

    QTest::keyClick(preview, Qt::Key_Escape);
    QVERIFY(!preview->isVisible());
}

void tst_statementaids::previewTakesTheKeysOnF5Again()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    EditorText *editor = f.w.editor();
    // Forty textin lines after edit=topic give rows 0 to 39 for blocks 1 to 40.
    QString text = u8("edit=topic");
    for (int i = 1; i <= 40; ++i)
        text += u8("\r\ntextin={entry %1}").arg(i);
    f.setTextAndSelect(text, 0, 0);
    QTest::keyClick(editor, Qt::Key_F5);
    frmPreview *preview = f.w.statementAids()->preview();
    QVERIFY(preview);
    QTRY_VERIFY(preview->isVisible());
    QCOMPARE(QApplication::focusWidget(), editor);
    // F5 again: the list has the keys, the editor's caret stays.
    QTest::keyClick(editor, Qt::Key_F5);
    QTRY_COMPARE(QApplication::focusWidget(), preview->List1);
    const auto key = [&](Qt::Key k) { QTest::keyClick(preview->List1, k); };
    key(Qt::Key_Home);
    QCOMPARE(preview->currentRow(), 0);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    QCOMPARE(preview->currentRow(), 2);
    key(Qt::Key_Up);
    QCOMPARE(preview->currentRow(), 1);
    // A page is the rows in view less one; the current row stays in view.
    const int before = preview->currentRow();
    // PageDown must move by more than one row and keep the new current row visible; PageUp then
    // returns to the row before.
    key(Qt::Key_PageDown);
    const int paged = preview->currentRow();
    QVERIFY2(paged > before + 1, qPrintable(QString::number(paged)));
    QVERIFY(preview->List1->viewport()->rect().intersects(preview->List1->visualRect(preview->model()->index(paged))));
    key(Qt::Key_PageUp);
    QCOMPARE(preview->currentRow(), before);
    key(Qt::Key_End);
    QCOMPARE(preview->currentRow(), 39);
    // Moving through the list leaves the editor's caret on block 0.
    QCOMPARE(editor->textCursor().blockNumber(), 0);
    // Enter goes to the current row's line and gives the editor the keys.
    key(Qt::Key_Up);
    // Up from row 39 gives row 38, which Return turns into block 39, one more than the row because
    // of the edit=topic line.
    key(Qt::Key_Return);
    QCOMPARE(editor->textCursor().blockNumber(), 39);
    QTRY_COMPARE(QApplication::focusWidget(), editor);
}

QTEST_MAIN(tst_statementaids)
#include "tst_statementaids.moc"
