/*
 * Tests the insertion-place mode that the statement menu's EditInsert item starts. A dialog with
 * five check boxes picks which edit= lines to add, and its OK opens the mode. During the mode most
 * menus, shortcuts and the toolbar rest while the editor still takes typing and caret moves, and
 * the statement menu's own OK or Cancel ends it. init builds a fresh fixture before every test,
 * and startPlacing drives the dialog through Modal::run so each test begins inside the mode. The
 * tests check the dialog's texts and OK enabling, menu states, the text written for each caret or
 * selection, cancelling, the OK access key and closing the window mid-mode.
 */
#include "app/commandtable.h"
#include "app/frmHelp.h"
#include "app/frmMain.h"
#include "app/maintoolbar.h"
#include "editor/editortext.h"
#include "statements/frmEditInsert.h"
#include "support/events.h"
#include "support/modal.h"
#include "support/windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

using namespace Qt::StringLiterals;

namespace {

// Statement menu actions that rest during the mode and come back after it; the mode's own
// separator, OK and Cancel are checked apart from these.
const QStringList Builders = {
    u"mnuStatementComments"_s, u"mnuStatementDialog"_s,  u"mnuStatementEditInsert"_s,
    u"mnuStatementEnter"_s,    u"mnuStatementmenubmp"_s, u"mnuStatementnowpa"_s,
    u"mnuStatementnowpc"_s,    u"mnuStatementnowpb"_s,   u"mnuStatementnowpt"_s,
    u"mnuStatementnowpk"_s,    u"mnuStatementseltext"_s, u"mnuStatementseltextline"_s,
    u"mnuStatementtextin"_s,   u"mnuStatementword"_s};

}  // namespace

class tst_insertiontargets : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void dialog();
    void modeMenus();
    void shortcutsRestInTheMode();
    void confirm_data();
    void confirm();
    void cancelTypesNothing();
    void okByItsAccessKey();
    void closingDuringTheMode();

private:
    // Opens the dialog, checks the boxes given and presses OK.
    void startPlacing(const QList<int> &boxes);
    // Looks the action up by object name under the current fixture's window on each call, so it
    // follows the window that init makes anew.
    QAction *action(const QString &name) { return m_f->w.findChild<QAction *>(name); }

    // Made anew by init before every test, so no mode, recorded prompt, saved file or text carries
    // over from one test to the next.
    std::unique_ptr<MainWindowFixture> m_f;
};

void tst_insertiontargets::init()
{
    // The old fixture is destroyed first, so its window is gone before the new one is built and
    // shown.
    m_f.reset();
    m_f = std::make_unique<MainWindowFixture>();
    QVERIFY(m_f->show());
    // The caret sits at 8, the end of "line one", which is where tests that never move it get
    // their edit= lines.
    m_f->setTextAndSelect(u"line one\r\nline two"_s, 8, 8);
    // Cleared so that cancelTypesNothing and closingDuringTheMode can tell whether the mode alone
    // marked the document as changed.
    m_f->w.session()->setModified(false);
}

void tst_insertiontargets::startPlacing(const QList<int> &boxes)
{
    // Modal::run gets one function that opens the dialog and one that acts on it while it is
    // shown, and its result must be true.
    QVERIFY(Modal::run<frmEditInsert>([this] { action(u"mnuStatementEditInsert"_s)->trigger(); },
                                      [&](frmEditInsert *d) {
                                          // Each index is clicked once in the given order; a
                                          // repeated index would toggle its box off again.
                                          for (int i : boxes)
                                              QTest::mouseClick(d->Check1[i], Qt::LeftButton);
                                          // Command1 is OK, which the dialog enables only while at
                                          // least one box is checked.
                                          QTest::mouseClick(d->Command1, Qt::LeftButton);
                                      }));
    flush();
}

void tst_insertiontargets::dialog()
{
    // Box i stands for edit=title, topic, keyword, akeyword and bkeyword in that order, as the
    // tooltips state; confirm_data relies on this order.
    const QStringList captions = {u"タイトルに挿入"_s, u"トピックに挿入"_s, u"キーワードに挿入"_s,
                                  u"Ａキーワードに挿入"_s, u"Ｂキーワードに挿入"_s};
    const QStringList tips = {
        u"タイトルに拡張ショートカットを挿入する関数\"edit=title\"を挿入します"_s,
        u"トピックに拡張ショートカットを挿入する関数\"edit=topic\"を挿入します"_s,
        u"キーワードに拡張ショートカットを挿入する関数\"edit=keyword\"を挿入します"_s,
        u"Aキーワードに拡張ショートカットを挿入する関数\"edit=akeyword\"を挿入します"_s,
        u"Bキーワードに拡張ショートカットを挿入する関数\"edit=bkeyword\"を挿入します"_s};
    // Twice: a second opening starts clear again.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(Modal::run<frmEditInsert>([this] { action(u"mnuStatementEditInsert"_s)->trigger(); },
                                          [&](frmEditInsert *d) {
            QCOMPARE(d->windowTitle(), u"挿入場所の追加"_s);
            // QChar 0x3000 is the ideographic space, and fourteen of them separate the label's two
            // sentences.
            QCOMPARE(d->Label1->text(), u"edit関数を追加します。"_s + QString(14, QChar(0x3000))
                                            + u"拡張ショートカットを挿入する場所を追加したい分だけチェックして下さい。"_s);
            for (int i = 0; i < 5; ++i) {
                QCOMPARE(d->Check1[i]->text(), captions[i]);
                QCOMPARE(d->Check1[i]->toolTip(), tips[i]);
                QVERIFY(!d->Check1[i]->isChecked());
            }
            QCOMPARE(d->Command1->text(), u"OK"_s);
            QCOMPARE(d->Command1->toolTip(), u"設定した関数を決めます"_s);
            QCOMPARE(d->Command2->text(), u"キャンセル"_s);
            // OK follows whether any box is checked: checking box 3 enables it, adding 4 and
            // clearing 3 keeps it on, and clearing 4 leaves none checked and turns it off.
            QVERIFY(!d->Command1->isEnabled());
            QTest::mouseClick(d->Check1[3], Qt::LeftButton);
            QVERIFY(d->Command1->isEnabled());
            QTest::mouseClick(d->Check1[4], Qt::LeftButton);
            QTest::mouseClick(d->Check1[3], Qt::LeftButton);
            QVERIFY(d->Command1->isEnabled());
            QTest::mouseClick(d->Check1[4], Qt::LeftButton);
            QVERIFY(!d->Command1->isEnabled());
            // Escape cancels, so after both rounds no mode has started and no prompt has been
            // recorded.
            QTest::keyClick(d, Qt::Key_Escape);
        }));
    }
    QVERIFY(!m_f->w.session()->insertionPlaceMode());
    QVERIFY(m_f->s.prompter.shown.isEmpty());
}

void tst_insertiontargets::modeMenus()
{
    startPlacing({1});
    QVERIFY(m_f->w.session()->insertionPlaceMode());
    const auto &shown = m_f->s.prompter.shown;
    // Exactly one prompt is recorded: the information that explains how the mode ends.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, u"挿入場所 - 情報"_s);
    QCOMPARE(shown[0].text, u"edit関数を挿入したい部分をクリックし、関数メニューの中の「ＯＫ」をクリックして下さい。\r\n"
                            u"やめたいときは関数メニューの中の「キャンセル」をクリックして下さい。"_s);
    QCOMPARE(shown[0].icon, Prompter::Icon::Information);
    // The dialog has closed; the main window holds the chosen targets.
    QVERIFY(!m_f->w.findChild<frmEditInsert *>());

    // File, Edit and Help rest, while Setting with its font item and the statement menu stay on so
    // that the mode's OK and Cancel can still be reached.
    for (const char *menu : {"mnuFile", "mnuEdit", "mnuHelp"})
        QVERIFY2(!action(QLatin1String(menu))->isEnabled(), menu);
    QVERIFY(action(u"mnuSetting"_s)->isEnabled() && action(u"mnuSettingFont"_s)->isEnabled());
    QVERIFY(action(u"mnuStatement"_s)->isEnabled());
    for (const QString &name : Builders)
        QVERIFY2(!action(name)->isEnabled(), qPrintable(name));
    for (QAction *a : {action(u"mnuStatementsep2"_s), action(u"mnuStatementOK"_s), action(u"mnuStatementCancel"_s)})
        QVERIFY(a->isVisible() && a->isEnabled());
    // Waited for rather than checked at once, since the toolbar may hide only after further events
    // run.
    QTRY_VERIFY(!m_f->w.Toolbar1->isVisible());

    // The editor works as ever: typing and selecting.
    QTest::keyClicks(m_f->w.Text1, u"xy"_s);
    // The caret was at 8, so "xy" lands at the end of the first line.
    QCOMPARE(m_f->w.Text1->documentText(), u"line onexy\r\nline two"_s);

    // Cancel reverses every change the mode made: menus, statement items, the mode's own items and
    // the toolbar.
    action(u"mnuStatementCancel"_s)->trigger();
    flush();
    QVERIFY(!m_f->w.session()->insertionPlaceMode());
    QVERIFY(!m_f->w.findChild<frmEditInsert *>());
    for (const char *menu : {"mnuFile", "mnuEdit", "mnuHelp"})
        QVERIFY(action(QLatin1String(menu))->isEnabled());
    for (const QString &name : Builders)
        QVERIFY(action(name)->isEnabled());
    for (QAction *a : {action(u"mnuStatementsep2"_s), action(u"mnuStatementOK"_s), action(u"mnuStatementCancel"_s)})
        QVERIFY(!a->isVisible());
    QTRY_VERIFY(m_f->w.Toolbar1->isVisible());
}

void tst_insertiontargets::shortcutsRestInTheMode()
{
    // The window has to be active for the key clicks below to reach shortcuts.
    QVERIFY(QTest::qWaitForWindowActive(&m_f->w));
    // A document with a file, so that Ctrl+S would write without a dialog.
    const QString saved = m_f->s.path(u"saved.exs"_s);
    // The queued path answers the save dialog, so FileSaveAs gives the document a file that a
    // later Ctrl+S can write.
    m_f->s.fileDialogs.saveAnswers.enqueue(saved);
    QVERIFY(m_f->w.session()->FileSaveAs());
    // Kept to show that Ctrl+S during the mode writes nothing.
    const QByteArray before = readBytes(saved);
    startPlacing({0});
    // The dialog had the focus, so the window and editor take it back before keys are sent.
    m_f->w.activateWindow();
    m_f->w.Text1->setFocus();
    QTRY_VERIFY(m_f->w.Text1->hasFocus());
    QTest::keyClicks(m_f->w.Text1, u"xy"_s);
    // Remembered so the test can prove that no key below moved the caret or made a selection.
    const int caret = m_f->w.Text1->textCursor().position();
    const QList<QKeyCombination> keys = {Qt::CTRL | Qt::Key_N, Qt::CTRL | Qt::Key_O, Qt::CTRL | Qt::Key_S,
                                         Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_H, Qt::CTRL | Qt::Key_E,
                                         QKeyCombination(Qt::Key_F1)};
    for (const QKeyCombination key : keys) {
        QTest::keyClick(m_f->w.Text1, key.key(), key.keyboardModifiers());
        flush();
        // No key may open a modal window; the failure message names the key.
        QVERIFY2(!QApplication::activeModalWidget(), qPrintable(QKeySequence(key).toString()));
    }
    QCOMPARE(m_f->w.Text1->textCursor().position(), caret);
    QVERIFY(!m_f->w.Text1->textCursor().hasSelection());
    QVERIFY(m_f->s.fileDialogs.opened.isEmpty());
    QVERIFY(!m_f->w.helpWindow());
    QCOMPARE(readBytes(saved), before);
    QCOMPARE(m_f->w.Text1->documentText(), u"line onexy\r\nline two"_s);

    // After the mode they work again.
    action(u"mnuStatementCancel"_s)->trigger();
    flush();
    QTest::keyClick(m_f->w.Text1, Qt::Key_S, Qt::ControlModifier);
    // After the mode, Ctrl+S writes the text typed during it, and the file ends with a line break.
    QCOMPARE(readBytes(saved), QByteArray("line onexy\r\nline two\r\n"));
    QTest::keyClick(m_f->w.Text1, Qt::Key_F1);
    QVERIFY(m_f->w.helpWindow() && m_f->w.helpWindow()->isVisible());
    QTest::keyClick(m_f->w.Text1, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(m_f->w.Text1->textCursor().hasSelection());
}

void tst_insertiontargets::confirm_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("expected");
    // Boxes 4, 0 and 2 are written as title, keyword and bkeyword, in box order rather than click
    // order. The text gets a break at the caret, then the lines joined by breaks, and no break
    // after the last one. At caret 4, for example, the result is "line", a break, the three lines,
    // then " one".
    QTest::newRow("caret at the end of a line")
        << 8 << 8 << u"line one\r\nedit=title\r\nedit=keyword\r\nedit=bkeyword\r\nline two"_s;
    QTest::newRow("caret in the middle of a line")
        << 4 << 4 << u"line\r\nedit=title\r\nedit=keyword\r\nedit=bkeyword one\r\nline two"_s;
    QTest::newRow("caret at the very start")
        << 0 << 0 << u"\r\nedit=title\r\nedit=keyword\r\nedit=bkeywordline one\r\nline two"_s;
    QTest::newRow("a selection is replaced by the first break")
        << 4 << 8 << u"line\r\nedit=title\r\nedit=keyword\r\nedit=bkeyword\r\nline two"_s;
}

void tst_insertiontargets::confirm()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, expected);
    startPlacing({4, 0, 2});  // checked in any order
    // The author places the caret while the mode lasts.
    m_f->setTextAndSelect(u"line one\r\nline two"_s, from, to);
    QVERIFY(action(u"mnuStatementOK"_s)->isVisible());
    action(u"mnuStatementOK"_s)->trigger();
    flush();
    QCOMPARE(m_f->w.Text1->documentText(), expected);
    QVERIFY(!m_f->w.session()->insertionPlaceMode());
    QVERIFY(!m_f->w.findChild<frmEditInsert *>());
    QTRY_VERIFY(m_f->w.Toolbar1->isVisible());
}

void tst_insertiontargets::cancelTypesNothing()
{
    // All five boxes are checked so that any text Cancel wrote would show; neither the text nor
    // the modified flag may change.
    startPlacing({0, 1, 2, 3, 4});
    action(u"mnuStatementCancel"_s)->trigger();
    flush();
    QCOMPARE(m_f->w.Text1->documentText(), u"line one\r\nline two"_s);
    QVERIFY(!m_f->w.session()->isModified());
}

void tst_insertiontargets::okByItsAccessKey()
{
    QVERIFY(QTest::qWaitForWindowActive(&m_f->w));
    startPlacing({1});
    m_f->w.activateWindow();
    QTRY_VERIFY(m_f->w.isActiveWindow());
    // "OK(&O)" shares O with the disabled "nowpt関数(&O)".
    QTest::keyClick(&m_f->w, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(menu(m_f->w, "mnuStatement")->isVisible());
    // O reaches OK, so one key ends the mode; box 1 then writes edit=topic after a break at caret
    // 8.
    QTest::keyClick(menu(m_f->w, "mnuStatement"), Qt::Key_O);
    flush();
    QTRY_VERIFY(!m_f->w.session()->insertionPlaceMode());
    QCOMPARE(m_f->w.Text1->documentText(), u"line one\r\nedit=topic\r\nline two"_s);
}

void tst_insertiontargets::closingDuringTheMode()
{
    // Counts programEnded emissions, so the test can prove that closing during the mode ends the
    // program once.
    QSignalSpy ended(&m_f->w, &frmMain::programEnded);
    startPlacing({0});
    m_f->w.close();
    flush();
    QCOMPARE(ended.size(), 1);
    QCOMPARE(m_f->w.Text1->documentText(), u"line one\r\nline two"_s);
    // The settings file is still written when the window closes during the mode.
    QVERIFY(QFile::exists(m_f->s.path(u"BRVN.ini"_s)));
    QVERIFY(m_f->s.prompter.shown.size() == 1);  // the information only; nothing modified
}

QTEST_MAIN(tst_insertiontargets)
#include "tst_insertiontargets.moc"
