/*
 * Qt Test cases that drive the main window's Edit menu actions, key filtering, queued typing and
 * input method handling against the Text1 editor. Before each test, init() builds a fresh fixture,
 * shows the window and focuses the editor. The test then sets the document text and selection,
 * triggers an action by its object name, and compares text, clipboard, caret and status panels.
 * flush() runs before checks whose results are delivered later, since typed sequences show nothing
 * until it runs. The anonymous-namespace helpers set a selection and send input method preedit or
 * commit events the way a real input method does.
 */
#include "app/frmMain.h"
#include "editor/editortext.h"
#include "editor/keysender.h"
#include "support/events.h"
#include "support/modal.h"
#include "support/windows.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>

namespace {

// Selects [start, end) in the editor.
void select(EditorText *e, int start, int end)
{
    // textCursor() hands back a copy, so the positions set here take effect only through
    // setTextCursor; for example, select(e, 1, 3) on "abcdef" selects "bc" and leaves the caret at
    // 3.
    QTextCursor c = e->textCursor();
    c.setPosition(start);
    // KeepAnchor leaves the anchor at start, so a call with end before start makes a backward
    // selection with the caret at end.
    c.setPosition(end, QTextCursor::KeepAnchor);
    e->setTextCursor(c);
}

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

// What an input method sends: the text being composed, or a committed text.
void compose(QWidget *editor, const QString &preedit)
{
    // An empty attribute list carries just preedit text, and sending an empty preedit abandons the
    // composition, as composingIsNoChange relies on.
    QInputMethodEvent e(preedit, {});
    QCoreApplication::sendEvent(editor, &e);
}
void commit(QWidget *editor, const QString &text)
{
    // Carries a commit string and no preedit, so it ends any composition and inserts the text.
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(editor, &e);
}

}  // namespace

class tst_editcommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void commands_data();
    void commands();
    void enablingWhenTheMenuOpens_data();
    void enablingWhenTheMenuOpens();
    void lowerCaseFilter_data();
    void lowerCaseFilter();
    void typedSequencesArriveInOrder();
    void keysForAClosedWindowAreDropped();
    void inputMethodSwitch();
    void composingIsNoChange();
    void committedTextIsFiltered_data();
    void committedTextIsFiltered();
    void compositionCommittedBeforeDelivery_data();
    void compositionCommittedBeforeDelivery();
    void undoRestoresAfterPrefixedCut();

private:
    // Owns the window and services; m_w and m_s point into it and become invalid when init()
    // resets it.
    std::unique_ptr<MainWindowFixture> m_f;
    frmMain *m_w = nullptr;
    ScriptedServices *m_s = nullptr;
};

void tst_editcommands::init()
{
    // Destroying the old fixture first means two main windows never exist at once.
    m_f.reset();
    m_f = std::make_unique<MainWindowFixture>();
    m_w = &m_f->w;
    m_s = &m_f->s;
    QVERIFY(m_f->show());
    // Focus lets the simulated key events in the tests reach the editor.
    m_w->Text1->setFocus();
}

// Positions count characters, and a CRLF line break counts as one, so "ab\r\ncd" ends at position
// 5.
void tst_editcommands::commands_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selEnd");
    QTest::addColumn<QString>("clipboardBefore");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("clipboardAfter");
    QTest::addColumn<int>("caretAfter");
    // Cutting [1,3) from "abcdef" removes "bc", leaving "adef" with the caret at 1.
    QTest::newRow("cut") << "mnuEditCut" << "abcdef" << 1 << 3 << "x" << "adef" << "bc" << 1;
    QTest::newRow("copy") << "mnuEditCopy" << "abcdef" << 1 << 3 << "x" << "abcdef" << "bc" << 3;
    QTest::newRow("copy with nothing selected empties the clipboard")
        << "mnuEditCopy" << "abc" << 2 << 2 << "x" << "abc" << "" << 2;
    // The pasted text keeps its capitals, unlike typed text, and the caret lands at 1 + 3 = 4.
    QTest::newRow("paste replaces the selection, capitals kept")
        << "mnuEditPaste" << "abcdef" << 1 << 3 << "XY注" << "aXY注def" << "XY注" << 4;
    QTest::newRow("delete the selection") << "mnuEditDelete" << "abcdef" << 1 << 3 << "x" << "adef" << "x" << 1;
    // With no selection, Delete removes the character before the caret: "abc" with the caret at 2
    // becomes "ac" with the caret at 1.
    QTest::newRow("delete before the caret") << "mnuEditDelete" << "abc" << 2 << 2 << "x" << "ac" << "x" << 1;
    QTest::newRow("delete at the start removes nothing") << "mnuEditDelete" << "abc" << 0 << 0 << "x" << "abc" << "x" << 0;
    QTest::newRow("select all") << "mnuEditAllSelect" << "ab\r\ncd" << 1 << 1 << "x" << "ab\r\ncd" << "x" << 5;
    QTest::newRow("jump to start") << "mnuEditHomeJump" << "ab\r\ncd" << 4 << 5 << "x" << "ab\r\ncd" << "x" << 0;
    QTest::newRow("jump to end") << "mnuEditEndJump" << "ab\r\ncd" << 1 << 2 << "x" << "ab\r\ncd" << "x" << 5;
    // The prefix appears once, before the first line, and the copied line break is a bare "\n".
    QTest::newRow("comment copy of two lines: prefix once")
        << "mnuEditCommentsCopy" << "ab\r\ncd" << 0 << 5 << "x" << "ab\r\ncd" << "'ab\ncd" << 5;
    QTest::newRow("textin copy") << "mnuEdittextinCopy" << "abc" << 1 << 2 << "x" << "abc" << "textin=b" << 2;
    QTest::newRow("prefixed copy without selection: prefix alone")
        << "mnuEdittextinCopy" << "abc" << 1 << 1 << "x" << "abc" << "textin=" << 1;
    QTest::newRow("comment cut") << "mnuEditCommentsCut" << "abc" << 1 << 2 << "x" << "ac" << "'b" << 1;
    QTest::newRow("prefixed cut without selection removes nothing")
        << "mnuEditCommentsCut" << "abc" << 2 << 2 << "x" << "abc" << "'" << 2;
    QTest::newRow("comment paste replaces the selection")
        << "mnuEditCommentsPaste" << "abc" << 1 << 2 << "Note" << "a'Notec" << "Note" << 6;
    // The caret is at 13, the 7 characters of "textin=" plus the 6 characters of "{\b X}".
    QTest::newRow("textin paste") << "mnuEdittextinPaste" << "" << 0 << 0 << "{\\b X}" << "textin={\\b X}" << "{\\b X}" << 13;
    QTest::newRow("prefixed paste with an empty clipboard types the prefix")
        << "mnuEditCommentsPaste" << "ab" << 2 << 2 << "" << "ab'" << "" << 3;
}

void tst_editcommands::commands()
{
    QFETCH(QString, action);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selEnd);
    QFETCH(QString, clipboardBefore);
    QFETCH(QString, textAfter);
    QFETCH(QString, clipboardAfter);
    QFETCH(int, caretAfter);
    EditorText *e = m_w->Text1;
    e->setDocumentText(text);
    select(e, selStart, selEnd);
    // An empty column means a cleared clipboard, so the empty-clipboard rows really start without
    // text.
    if (clipboardBefore.isEmpty())
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setText(clipboardBefore);
    m_w->findChild<QAction *>(action)->trigger();
    // Lets delivered work land before the text, clipboard and caret are compared.
    flush();
    QCOMPARE(e->documentText(), textAfter);
    QCOMPARE(clipboardText(), clipboardAfter);
    QCOMPARE(e->textCursor().position(), caretAfter);
}

void tst_editcommands::enablingWhenTheMenuOpens_data()
{
    QTest::addColumn<bool>("selection");
    QTest::addColumn<int>("clipboard");  // 0 empty, 1 text, 2 picture only
    QTest::addColumn<bool>("cutCopy");
    QTest::addColumn<bool>("paste");
    QTest::newRow("selection, text") << true << 1 << true << true;
    QTest::newRow("no selection, text") << false << 1 << false << true;
    QTest::newRow("selection, picture only") << true << 2 << true << false;
    QTest::newRow("no selection, empty clipboard") << false << 0 << false << false;
}

void tst_editcommands::enablingWhenTheMenuOpens()
{
    QFETCH(bool, selection);
    QFETCH(int, clipboard);
    QFETCH(bool, cutCopy);
    QFETCH(bool, paste);
    m_w->Text1->setDocumentText(QStringLiteral("abc"));
    select(m_w->Text1, 0, selection ? 2 : 0);
    QGuiApplication::clipboard()->clear();
    if (clipboard == 1) {
        QGuiApplication::clipboard()->setText(QStringLiteral("t"));
    } else if (clipboard == 2) {
        // A picture with no text means the clipboard holds nothing the paste commands accept.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(picture);
    }
    // Emitting aboutToShow stands in for opening the menu, which is when the enabled states get
    // set.
    emit menu(*m_w, "mnuEdit")->aboutToShow();
    for (QAction *a : {action(*m_w, "mnuEditCut"), action(*m_w, "mnuEditCopy"), action(*m_w, "mnuEditCommentsCut"), action(*m_w, "mnuEdittextinCut"),
                       action(*m_w, "mnuEditCommentsCopy"), action(*m_w, "mnuEdittextinCopy")})
        QCOMPARE(a->isEnabled(), cutCopy);
    for (QAction *a : {action(*m_w, "mnuEditPaste"), action(*m_w, "mnuEditCommentsPaste"), action(*m_w, "mnuEdittextinPaste")})
        QCOMPARE(a->isEnabled(), paste);
    // These stay enabled whatever the selection or clipboard holds.
    for (QAction *a : {action(*m_w, "mnuEditUndo"), action(*m_w, "mnuEditDelete"), action(*m_w, "mnuEditAllSelect"), action(*m_w, "mnuEditHomeJump"),
                       action(*m_w, "mnuEditEndJump"), action(*m_w, "mnuEditJapan"), action(*m_w, "mnuEditBigSize")})
        QVERIFY(a->isEnabled());
}

void tst_editcommands::lowerCaseFilter_data()
{
    QTest::addColumn<bool>("uppercase");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("capitals lowered") << false << "ENTER Aa" << "enter aa";
    QTest::newRow("uppercase input keeps them") << true << "ENTER" << "ENTER";
    // The filter lowers ASCII capitals and leaves full-width letters, digits and signs as they
    // are.
    QTest::newRow("full-width letter untouched") << false << "Ａｂ" << "Ａｂ";
    QTest::newRow("digits and signs untouched") << false << "=1'{}" << "=1'{}";
}

void tst_editcommands::lowerCaseFilter()
{
    QFETCH(bool, uppercase);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    m_w->Text1->setDocumentText(QString());
    if (uppercase)
        action(*m_w, "mnuEditBigSize")->trigger();
    QCOMPARE(action(*m_w, "mnuEditBigSize")->isChecked(), uppercase);
    // The author's own keys, Shift+letter as a keyboard sends it.
    for (QChar c : typed)
        QTest::sendKeyEvent(QTest::Click, m_w->Text1, Qt::Key_unknown, QString(c),
                            c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(m_w->Text1->documentText(), result);
    // The program's own typing passes the same filter.
    m_w->Text1->setDocumentText(QString());
    // KeySender delivers later, so flush() must run before the result is visible.
    KeySender::type(m_w->Text1, typed);
    flush();
    QCOMPARE(m_w->Text1->documentText(), result);
}

void tst_editcommands::typedSequencesArriveInOrder()
{
    m_w->Text1->setDocumentText(QStringLiteral("x"));
    m_w->Text1->moveCursor(QTextCursor::End);
    // All three calls queue up; after flush they apply in order: "ab", Enter, "cd", then backspace
    // removes "d", then "e", giving "xab\r\nce".
    KeySender::type(m_w->Text1, QStringLiteral("ab"));
    KeySender::type(m_w->Text1, QStringLiteral("{ENTER}cd{BS}"));
    KeySender::type(m_w->Text1, QStringLiteral("e"));
    QCOMPARE(m_w->Text1->documentText(), QStringLiteral("x"));  // nothing before the handler returns
    flush();
    QCOMPARE(m_w->Text1->documentText(), QStringLiteral("xab\r\nce"));
    // Panel 1 reports the modified state set by the typed keys.
    QCOMPARE(m_w->Panels[1]->text(), QStringLiteral("変更あり"));
}

void tst_editcommands::keysForAClosedWindowAreDropped()
{
    // The editor is parented to this widget and is destroyed with it; hiding the window before
    // flush must drop the queued "abc".
    QWidget other;
    auto *box = new EditorText(&other);
    other.show();
    KeySender::type(box, QStringLiteral("abc"));
    other.hide();
    flush();
    QCOMPARE(box->documentText(), QString());
}

void tst_editcommands::inputMethodSwitch()
{
    EditorText *e = m_w->Text1;
    // Both must hold: the editor answers the ImEnabled query as enabled and the widget attribute
    // is set.
    auto imEnabled = [e] {
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QCoreApplication::sendEvent(e, &query);
        return query.value(Qt::ImEnabled).toBool() && e->testAttribute(Qt::WA_InputMethodEnabled);
    };
    QVERIFY(!imEnabled());
    // Neither an arrow key nor a mouse click may change the state by itself; the toggle alone
    // does.
    QTest::keyClick(e, Qt::Key_Right);
    QVERIFY(!imEnabled());
    // Checking the toggle opens the editor to the input method at once: the
    // first key already goes to it.
    action(*m_w, "mnuEditJapan")->trigger();
    QVERIFY(imEnabled());
    QTest::keyClick(e, Qt::Key_Right);
    QTest::mouseClick(e->viewport(), Qt::LeftButton);
    QVERIFY(imEnabled());
    // Unchecking closes it at once, and what was being composed is kept.
    e->setDocumentText(QStringLiteral("a"));
    e->moveCursor(QTextCursor::End);
    // Switching the input method off mid-composition commits "さ", so the document becomes "aさ" and
    // no preedit is left.
    compose(e, QStringLiteral("さ"));
    action(*m_w, "mnuEditJapan")->trigger();
    QVERIFY(!imEnabled());
    QCOMPARE(e->composingText(), QString());
    QCOMPARE(e->documentText(), QStringLiteral("aさ"));
    QTest::mouseClick(e->viewport(), Qt::LeftButton);
    QVERIFY(!imEnabled());
}

void tst_editcommands::composingIsNoChange()
{
    EditorText *e = m_w->Text1;
    const QString modified = QStringLiteral("変更あり");
    const QString unmodified = QStringLiteral("変更なし");
    action(*m_w, "mnuEditJapan")->trigger();
    e->setDocumentText(QStringLiteral("ab"));
    // Clearing the flag after loading "ab" makes the panel reflect only what the composition does.
    m_w->session()->setModified(false);
    e->moveCursor(QTextCursor::End);
    // Composed, changed, then given up: the text never changed.
    compose(e, QStringLiteral("に"));
    compose(e, QStringLiteral("にほ"));
    QCOMPARE(e->composingText(), QStringLiteral("にほ"));
    QCOMPARE(m_w->Panels[1]->text(), unmodified);
    // The byte count ignores preedit text; after "日" is committed it rises from 2 to 4, so that
    // character counts as two bytes here.
    QCOMPARE(m_w->Panels[2]->text(), QStringLiteral("バイト数：2 Byte"));
    compose(e, QString());
    QCOMPARE(e->documentText(), QStringLiteral("ab"));
    QCOMPARE(m_w->Panels[1]->text(), unmodified);
    // Committed, it is an edit like any other.
    compose(e, QStringLiteral("に"));
    commit(e, QStringLiteral("日"));
    QCOMPARE(e->documentText(), QStringLiteral("ab日"));
    QCOMPARE(m_w->Panels[1]->text(), modified);
    QCOMPARE(m_w->Panels[2]->text(), QStringLiteral("バイト数：4 Byte"));
    // A composition that starts over a selection removes it: a change.
    m_w->session()->setModified(false);
    // Selecting "ab" in "ab日" and starting a composition deletes the selection, leaving "日" and
    // setting the modified flag.
    select(e, 0, 2);
    compose(e, QStringLiteral("か"));
    QCOMPARE(e->documentText(), QStringLiteral("日"));
    QCOMPARE(m_w->Panels[1]->text(), modified);
}

void tst_editcommands::committedTextIsFiltered_data()
{
    QTest::addColumn<bool>("uppercase");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("result");
    QTest::newRow("capitals lowered") << false << "Abc日本XZ" << "abc日本xz";
    QTest::newRow("full-width letters kept") << false << "ＡＢc" << "ＡＢc";
    QTest::newRow("uppercase input keeps capitals") << true << "Abc" << "Abc";
}

void tst_editcommands::committedTextIsFiltered()
{
    QFETCH(bool, uppercase);
    QFETCH(QString, committed);
    QFETCH(QString, result);
    EditorText *e = m_w->Text1;
    action(*m_w, "mnuEditJapan")->trigger();
    if (uppercase)
        action(*m_w, "mnuEditBigSize")->trigger();
    e->setDocumentText(QString());
    // The preedit is filtered the same way, so composingText already matches the lowered result
    // before commit.
    compose(e, committed);
    QCOMPARE(e->composingText(), result);
    commit(e, committed);
    QCOMPARE(e->documentText(), result);
}

void tst_editcommands::compositionCommittedBeforeDelivery_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("result");
    // The pending "か" is committed first and the statement text follows it, giving "x" + "か" +
    // "nowpc".
    QTest::newRow("statement word") << "mnuStatementnowpc" << "xかnowpc";
    QTest::newRow("paste") << "mnuEditPaste" << "xかP";
}

void tst_editcommands::compositionCommittedBeforeDelivery()
{
    QFETCH(QString, command);
    QFETCH(QString, result);
    EditorText *e = m_w->Text1;
    // Supplies the "P" that the paste row inserts after the committed "か".
    QGuiApplication::clipboard()->setText(QStringLiteral("P"));
    action(*m_w, "mnuEditJapan")->trigger();
    e->setDocumentText(QStringLiteral("x"));
    e->moveCursor(QTextCursor::End);
    compose(e, QStringLiteral("か"));
    action(*m_w, command)->trigger();
    flush();
    QCOMPARE(e->composingText(), QString());
    QCOMPARE(e->documentText(), result);
    // The caret sits at the end of the result, for example 3 for "xかP".
    QCOMPARE(e->textCursor().position(), result.size());
}

void tst_editcommands::undoRestoresAfterPrefixedCut()
{
    m_w->Text1->setDocumentText(QStringLiteral("abc"));
    select(m_w->Text1, 0, 2);
    // Cutting [0,2) from "abc" with the comment prefix leaves "c"; one Undo must then restore all
    // of "abc".
    action(*m_w, "mnuEditCommentsCut")->trigger();
    flush();
    QCOMPARE(m_w->Text1->documentText(), QStringLiteral("c"));
    action(*m_w, "mnuEditUndo")->trigger();
    flush();
    QCOMPARE(m_w->Text1->documentText(), QStringLiteral("abc"));
}

// Creates the application and runs every slot; the moc include is needed because the Q_OBJECT
// class is defined in this file.
QTEST_MAIN(tst_editcommands)
#include "tst_editcommands.moc"
