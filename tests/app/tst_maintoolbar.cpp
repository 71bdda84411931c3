/*
 * Checks the main window's toolbar against the menus it mirrors: each button's tooltip, picture
 * and size, and that pressing a button leaves the same trace as triggering the menu action its
 * layout entry names. Each comparison uses fixtures set up alike by prepare(), with outcome()
 * gathering everything a command can touch into one string. A run and an untouched fixture then
 * differ only by the command. Further tests cover the edit buttons acting regardless of the Edit
 * menu's enabling, the save button's choice and tooltip, the textin drop-down, and hiding the
 * statement buttons in command mode.
 */
#include "app/commandtable.h"
#include "app/frmMain.h"
#include "app/maintoolbar.h"
#include "documents/recentfiles.h"
#include "editor/editortext.h"
#include "statements/frmmenubmp.h"
#include "statements/frmtextin.h"
#include "support/events.h"
#include "support/modal.h"
#include "support/windows.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

using namespace Qt::StringLiterals;
using Answer = Prompter::Answer;

namespace {

// The toolbar's numbering: 29 slots, the save button, the textin button with
// its drop-down, and the statement tools from 17 on.
constexpr int ButtonCount = 29;
// Left out of buttonsRunTheirMenuCommand_data: the save button picks between save and save as only
// when pressed, so it is tested on its own.
constexpr int SaveButton = 3;
// Carries the drop-down, so buttons() does not check its width.
constexpr int TextinButton = 27;
// In command mode, buttons numbered below this stay visible and those from it on are hidden.
constexpr int FirstStatementButton = 17;

// The clipboard is shared by every fixture, which is why prepare() sets it again each time.
QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

// What a command left behind: the document, the clipboard, every question,
// input box and file dialog shown, the help asked for, and the modal window
// that opened (closed again at once).
QString outcome(MainWindowFixture &f, const std::function<void()> &act)
{
    // The zero-delay timer fires once an event loop turns, which is inside a modal dialog's own
    // loop if act opens one; closing that dialog lets act return, and the modal field stays empty
    // when none was open.
    QString modal;
    QTimer::singleShot(0, qApp, [&modal] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            modal = w->objectName() + u':' + w->windowTitle();
            w->close();
        }
    });
    act();
    flush();
    // Questions are written as title/text and input boxes from the pair's second then first
    // member, all joined by '|' so the order of prompts counts too.
    QStringList shown;
    for (const auto &m : f.s.prompter.shown)
        shown << m.title + u'/' + m.text;
    for (const auto &i : f.s.prompter.inputsShown)
        shown << i.second + u'/' + i.first;
    // One newline-joined string, so a single compare covers every field; the last field shows
    // whether a command closed the window.
    return QStringList{f.w.Text1->documentText(), clipboardText(), shown.join(u'|'),
                       QString::number(f.s.fileDialogs.opened.size()),
                       QString::number(f.s.fileDialogs.saved.size()), f.s.launcher.helpFiles.join(u'|'),
                       modal, f.w.isVisible() ? u"open"_s : u"closed"_s}
        .join(u'\n');
}

void prepare(MainWindowFixture &f)
{
    QVERIFY(f.show());
    // Positions 2 to 5 of "ab[x]cd" select "[x]".
    f.setTextAndSelect(u"ab[x]cd\r\nline"_s, 2, 5);
    // An edit to undo, made beside the selection.
    QTextCursor end(f.w.Text1->document());
    end.movePosition(QTextCursor::End);
    // Typing "!" at the end gives undo something to take back without moving the selection.
    end.insertText(u"!"_s);
    QGuiApplication::clipboard()->setText(u"clip"_s);
    // One answer is queued for each kind of question, so a command that asks gets a reply; nullopt
    // answers a file dialog with no file chosen.
    f.s.prompter.inputAnswers.enqueue(u"note"_s);
    f.s.prompter.answers.enqueue(Answer::No);
    f.s.fileDialogs.openAnswers.enqueue(std::nullopt);
    f.s.fileDialogs.saveAnswers.enqueue(std::nullopt);
}

}  // namespace

class tst_maintoolbar : public QObject
{
    Q_OBJECT
private slots:
    void buttons_data();
    void buttons();
    void buttonsRunTheirMenuCommand_data();
    void buttonsRunTheirMenuCommand();
    void menuItemsEachChangeSomething_data();
    void menuItemsEachChangeSomething();
    void editButtonsIgnoreTheMenusEnabling();
    void saveButtonDecidesAtThePress();
    void saveButtonTipFollowsThePointer();
    void textinDropDown_data();
    void textinDropDown();
    void statementButtonsHiddenInCommandMode();
};

void tst_maintoolbar::buttons_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("picture");
    // Numbers 4, 6 and 16 are absent because they are separators, which the end of buttons()
    // checks.
    const std::tuple<int, QString, const char *> rows[] = {
        {1, u"新規ショートカット作成"_s, "IMG1"},    {2, u"ショートカットファイルを開く"_s, "IMG2"},
        {3, u"ショートカットの保存"_s, "IMG3"},      {5, u"元に戻す"_s, "Undo"},
        {7, u"切り取り"_s, "IMG4"},                  {8, u"\u2019関数付きで切り取り"_s, "IMG20"},
        {9, u"textin関数付きで切り取り"_s, "IMG21"}, {10, u"コピー"_s, "IMG5"},
        {11, u"'関数付きでコピー"_s, "IMG22"},       {12, u"textin関数付きでコピー"_s, "IMG23"},
        {13, u"貼り付け"_s, "IMG6"},                 {14, u"'関数付きで貼り付け"_s, "IMG24"},
        {15, u"textin関数付きで貼り付け"_s, "IMG25"}, {17, u"Dialog関数"_s, "IMG8"},
        {18, u"Enter関数"_s, "IMG9"},                {19, u"nowpc関数"_s, "IMG13"},
        {20, u"nowpt関数"_s, "IMG15"},               {21, u"nowpk関数"_s, "IMG14"},
        {22, u"nowpa関数"_s, "IMG11"},               {23, u"nowpb関数"_s, "IMG12"},
        {24, u"seltext関数"_s, "IMG16"},             {25, u"seltextline関数"_s, "IMG17"},
        {26, u"menubmp関数"_s, "IMG10"},             {27, u"textin関数"_s, "IMG18"},
        {28, u"word関数"_s, "IMG19"},                {29, u"'関数"_s, "IMG7"},
    };
    for (const auto &[number, tip, picture] : rows)
        QTest::addRow("button %d", number) << number << tip << QString::fromLatin1(picture);
}

void tst_maintoolbar::buttons()
{
    QFETCH(int, number);
    QFETCH(QString, toolTip);
    QFETCH(QString, picture);
    MainWindowFixture f;
    QVERIFY(f.show());
    QToolButton *b = f.w.Toolbar1->button(number);
    QVERIFY(b);
    QCOMPARE(b->toolTip(), toolTip);
    // The layout is zero-based, so button n is entry n - 1.
    QCOMPARE(Commands::toolbarLayout()[number - 1]->picture, picture);
    QVERIFY(b->isVisible());
    QCOMPARE(b->height(), 22);
    if (number != TextinButton)
        QCOMPARE(b->width(), 23);
    QCOMPARE(b->iconSize(), QSize(16, 16));
    // The picture is drawn: not empty and not one colour.
    const QImage image = b->icon().pixmap(16, 16).toImage();
    QVERIFY(!image.isNull());
    // More than two distinct pixel values are required, so a transparent background with one flat
    // colour fails.
    QSet<QRgb> colours;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            colours.insert(image.pixel(x, y));
    QVERIFY(colours.size() > 2);
    QCOMPARE(f.w.Toolbar1->height(), 24);
    for (int separator : {4, 6, 16})
        QVERIFY(!f.w.Toolbar1->button(separator));
}

void tst_maintoolbar::buttonsRunTheirMenuCommand_data()
{
    QTest::addColumn<int>("number");
    // Slots with no layout entry are separators and get no row.
    for (int n = 1; n <= ButtonCount; ++n)
        if (Commands::toolbarLayout()[n - 1] && n != SaveButton)
            QTest::addRow("button %d", n) << n;
}

void tst_maintoolbar::buttonsRunTheirMenuCommand()
{
    QFETCH(int, number);
    const QString name = Commands::toolbarLayout()[number - 1]->name;
    // Each run gets its own fixture, since a command changes the state the next run would start
    // from.
    MainWindowFixture byMenu;
    prepare(byMenu);
    const QString fromMenu = outcome(byMenu, [&] {
        byMenu.w.findChild<QAction *>(name)->trigger();
    });
    MainWindowFixture byButton;
    prepare(byButton);
    const QString fromButton = outcome(byButton, [&] {
        QTest::mouseClick(byButton.w.Toolbar1->button(number), Qt::LeftButton);
    });
    QCOMPARE(fromButton, fromMenu);
    // The command did what it does: every button changes something.
    MainWindowFixture untouched;
    prepare(untouched);
    // A third fixture that runs nothing shows the button changed something, not only that button
    // and menu agree.
    const QString nothing = outcome(untouched, [] {});
    QVERIFY(fromButton != nothing);
}

void tst_maintoolbar::menuItemsEachChangeSomething_data()
{
    QTest::addColumn<QString>("name");
    for (const Commands::Command &c : Commands::table())
        if (c.id)
            QTest::newRow(qPrintable(c.name)) << c.name;
}

// Every item of the menus runs a command that leaves a trace: a binding
// that ran nothing, or the wrong command's nothing, fails here.
void tst_maintoolbar::menuItemsEachChangeSomething()
{
    QFETCH(QString, name);
    const Commands::Command &command = *Commands::find(name);
    // Beyond the toolbar's outcome: the document's state, the caret, the
    // input filters, the settings the window would keep and its help.
    auto traces = [](MainWindowFixture &f, const std::function<void()> &act) {
        const QString seen = outcome(f, act);
        // Typing Q after the command makes changed input filters or insertion modes show up as a
        // different document.
        QTest::keyClicks(f.w.Text1, u"Q"_s);
        const DocumentState &doc = f.w.session()->state();
        const Settings kept = f.w.currentSettings();
        return QStringList{seen, f.w.Text1->documentText(), f.w.Panels[1]->text(), doc.filePath,
                           QString::number(doc.commandMode), QString::number(doc.insertionPlaceMode()),
                           QString::number(f.w.Text1->textCursor().position()),
                           QString::number(f.w.Text1->textCursor().anchor()),
                           f.w.Text1->inputMethodQuery(Qt::ImEnabled).toString(), QString::number(kept.splash),
                           QString::number(f.w.helpWindow() != nullptr),
                           QString::number(f.w.geometry().width())}
            .join(u'\n');
    };
    // Each item where it is usable: a file to save, entries to reopen,
    // command mode, targets being placed.
    auto situation = [&](MainWindowFixture &f) {
        prepare(f);
        f.w.resize(f.w.width() + 40, f.w.height());
        // Saving needs an opened file with an edit, so the save can change what is on disk.
        if (command.id == Commands::Id::FileSave) {
            const QString path = f.s.path(u"saved.exs"_s);
            writeBytes(path, "x\r\n");
            f.w.session()->openDocument(FilePath::fromName(path), DocumentSession::OpenSource::Listed);
            f.setTextAndSelect(u"edited"_s, 1, 2);
        }
        // Four stored entries give the recent-file items something to reopen.
        if (command.id == Commands::Id::FileRecent)
            f.w.session()->restore(RecentFiles::fromStored({u"&1 /none/1.exs"_s, u"&2 /none/2.exs"_s,
                                                            u"&3 /none/3.exs"_s, u"&4 /none/4.exs"_s},
                                                           4),
                                   QString());
        if (command.id == Commands::Id::FileSelect)
            f.w.session()->enterCommandMode();
        if (command.id == Commands::Id::StatementOK || command.id == Commands::Id::StatementCancel)
            f.w.session()->beginPlacing({true, false, false, false, false});
    };
    MainWindowFixture run;
    situation(run);
    // QAction::trigger does nothing on a disabled action, so the situation must enable it; this
    // check makes that failure plain rather than a bare mismatch.
    QVERIFY(action(run.w, name)->isEnabled());
    const QString ran = traces(run, [&] { action(run.w, name)->trigger(); });
    MainWindowFixture untouched;
    situation(untouched);
    const QString nothing = traces(untouched, [] {});
    QVERIFY(ran != nothing);
}

void tst_maintoolbar::editButtonsIgnoreTheMenusEnabling()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    f.setTextAndSelect(u"abc"_s, 1, 1);
    QGuiApplication::clipboard()->clear();
    // The Edit menu opened with no selection and nothing to paste disables
    // its cut, copy and paste items.
    QMetaObject::invokeMethod(menu(f.w, "mnuEdit"), "aboutToShow");
    QVERIFY(!action(f.w, "mnuEditCopy")->isEnabled() && !action(f.w, "mnuEditPaste")->isEnabled());
    QVERIFY(!action(f.w, "mnuEditCommentsPaste")->isEnabled());

    // Button 14 pastes the prefix alone from the empty clipboard.
    QTest::mouseClick(f.w.Toolbar1->button(14), Qt::LeftButton);
    flush();
    QCOMPARE(f.w.Text1->documentText(), u"a'bc"_s);
    // Button 10 copies the empty selection, which empties the clipboard.
    QGuiApplication::clipboard()->setText(u"x"_s);
    QTest::mouseClick(f.w.Toolbar1->button(10), Qt::LeftButton);
    flush();
    QCOMPARE(clipboardText(), QString());
    // Button 7 cuts a selection made after the menu closed.
    f.setTextAndSelect(u"abc"_s, 0, 2);
    QTest::mouseClick(f.w.Toolbar1->button(7), Qt::LeftButton);
    flush();
    QCOMPARE(f.w.Text1->documentText(), u"c"_s);
    QCOMPARE(clipboardText(), u"ab"_s);
}

void tst_maintoolbar::saveButtonDecidesAtThePress()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    f.w.Text1->setDocumentText(u"nowpc"_s);
    // No file: save as, with its dialog.
    const QString path = f.s.path(u"a.exs"_s);
    // With no file yet the press saves as, and the queued path answers its dialog.
    f.s.fileDialogs.saveAnswers.enqueue(path);
    QTest::mouseClick(f.w.Toolbar1->button(3), Qt::LeftButton);
    QCOMPARE(f.s.fileDialogs.saved.size(), 1);
    QCOMPARE(f.s.fileDialogs.saved[0].title, u"Brisvane拡張ショートカットファイルの保存"_s);
    // The saved bytes end in CRLF although the text had no line end.
    QCOMPARE(readBytes(path), QByteArray("nowpc\r\n"));
    QCOMPARE(f.w.session()->filePass(), path);
    // A file: plain save, no dialog.
    f.w.Text1->setDocumentText(u"nowpt"_s);
    // With a file now set, the saved-dialog count stays at 1 and the same path is overwritten.
    QTest::mouseClick(f.w.Toolbar1->button(3), Qt::LeftButton);
    QCOMPARE(f.s.fileDialogs.saved.size(), 1);
    QCOMPARE(readBytes(path), QByteArray("nowpt\r\n"));
    QVERIFY(!f.w.session()->isModified());
}

void tst_maintoolbar::saveButtonTipFollowsThePointer()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    QToolButton *save = f.w.Toolbar1->button(3);
    QCOMPARE(save->toolTip(), u"ショートカットの保存"_s);
    QTest::mouseMove(save);
    // Hovering with no file turns the tip into the save-as one; QTRY waits because the tip changes
    // through events.
    QTRY_COMPARE(save->toolTip(), u"名前を付けて保存"_s);

    f.s.fileDialogs.saveAnswers.enqueue(f.s.path(u"b.exs"_s));
    QVERIFY(f.w.session()->FileSaveAs());
    // Unchanged until the pointer moves again, anywhere over the toolbar.
    QCOMPARE(save->toolTip(), u"名前を付けて保存"_s);
    // The pointer lands at the toolbar's right edge, away from the save button, to show that any
    // move over the toolbar refreshes the tip.
    QTest::mouseMove(f.w.Toolbar1, QPoint(f.w.Toolbar1->width() - 3, 5));
    QTRY_COMPARE(save->toolTip(), u"上書き保存"_s);
}

void tst_maintoolbar::textinDropDown_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("page");
    // Each data tag is the entry's text, compared at 514 through currentDataTag; the first entry
    // opens Picture2, the second Picture1.
    QTest::newRow("自分で指定") << 1 << "Picture2";
    QTest::newRow("線を挿入") << 2 << "Picture1";
    QTest::newRow("リンク") << 3 << "Picture3";
    QTest::newRow("その他") << 4 << "Picture4";
}

void tst_maintoolbar::textinDropDown()
{
    QFETCH(int, entry);
    QFETCH(QString, page);
    MainWindowFixture f;
    QVERIFY(f.show());
    f.setTextAndSelect(u"ab[x]cd"_s, 2, 5);
    auto *menu = f.w.Toolbar1->button(TextinButton)->menu();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 4);
    QCOMPARE(menu->actions()[entry - 1]->text(), QString::fromUtf8(QTest::currentDataTag()));
    // The first function opens the builder, the second inspects it and rejects it.
    QVERIFY(Modal::run<frmtextin>([&] { menu->actions()[entry - 1]->trigger(); },
                                  [&](frmtextin *b) {
                                      QCOMPARE(b->pages->currentWidget()->objectName(), page);
                                      // Opened this way the builder does not take the selection.
                                      QVERIFY(b->Text1->text().isEmpty());
                                      QVERIFY(b->Text3->text().isEmpty());
                                      b->reject();
                                  }));
    // The button itself opens page 1 with the selection.
    QVERIFY(Modal::run<frmtextin>(
        [&] { QTest::mouseClick(f.w.Toolbar1->button(TextinButton), Qt::LeftButton, {}, QPoint(5, 5)); },
        [&](frmtextin *b) {
            QCOMPARE(b->pages->currentWidget(), b->Picture2);
            QCOMPARE(b->Text1->text(), u"[x]"_s);
            b->reject();
        }));
    // Both builders were rejected, so the document is unchanged.
    QCOMPARE(f.w.Text1->documentText(), u"ab[x]cd"_s);
}

void tst_maintoolbar::statementButtonsHiddenInCommandMode()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    // A number beyond the drop-down opens nothing.
    f.w.Toolbar1->buttonMenuClick(5);
    f.w.Toolbar1->buttonMenuClick(0);
    QVERIFY(!QApplication::activeModalWidget());

    const QString cmd = f.s.path(u"cmd.exs"_s);
    // A first line "edit=command" puts the opened file in command mode, as the next check
    // confirms.
    writeBytes(cmd, "edit=command\r\nshell(\"\",\"\")\r\n");
    f.s.fileDialogs.openAnswers.enqueue(cmd);
    f.w.session()->FileOpen();
    QVERIFY(f.w.session()->commandMode());
    for (int n = 1; n <= ButtonCount; ++n)
        if (QToolButton *b = f.w.Toolbar1->button(n))
            QTRY_VERIFY2(b->isVisible() == (n < FirstStatementButton), qPrintable(QString::number(n)));
    QVERIFY(f.w.Toolbar1->isVisible());

    const QString plain = f.s.path(u"plain.exs"_s);
    // Opening an "edit=topic" file leaves command mode, so every button shows again.
    writeBytes(plain, "edit=topic\r\n");
    f.s.fileDialogs.openAnswers.enqueue(plain);
    f.w.session()->FileOpen();
    for (int n = 1; n <= ButtonCount; ++n)
        if (QToolButton *b = f.w.Toolbar1->button(n))
            QTRY_VERIFY(b->isVisible());
}

// QTEST_MAIN rather than the appless form, since the windows need a QApplication.
QTEST_MAIN(tst_maintoolbar)
#include "tst_maintoolbar.moc"
