#include "app/commandtable.h"
#include "app/frmMain.h"
#include "app/maintoolbar.h"
#include "editor/editortext.h"
#include "statements/frmmenubmp.h"
#include "statements/frmtextin.h"
#include "support/events.h"
#include "support/modal.h"
#include "support/windows.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

using namespace Qt::StringLiterals;
using Answer = Prompter::Answer;

namespace {

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

// What a command left behind: the document, the clipboard, every question,
// input box and file dialog shown, the help asked for, and the modal window
// that opened (closed again at once).
QString outcome(MainWindowFixture &f, const std::function<void()> &act)
{
    QString modal;
    QTimer::singleShot(0, qApp, [&modal] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            modal = w->objectName() + u':' + w->windowTitle();
            w->close();
        }
    });
    act();
    flush();
    QStringList shown;
    for (const auto &m : f.s.prompter.shown)
        shown << m.title + u'/' + m.text;
    for (const auto &i : f.s.prompter.inputsShown)
        shown << i.second + u'/' + i.first;
    return QStringList{f.w.Text1->documentText(), clipboardText(), shown.join(u'|'),
                       QString::number(f.s.fileDialogs.opened.size()),
                       QString::number(f.s.fileDialogs.saved.size()), f.s.launcher.helpFiles.join(u'|'),
                       modal, f.w.isVisible() ? u"open"_s : u"closed"_s}
        .join(u'\n');
}

void prepare(MainWindowFixture &f)
{
    QVERIFY(f.show());
    f.setTextAndSelect(u"ab[x]cd\r\nline"_s, 2, 5);
    // An edit to undo, made beside the selection.
    QTextCursor end(f.w.Text1->document());
    end.movePosition(QTextCursor::End);
    end.insertText(u"!"_s);
    QGuiApplication::clipboard()->setText(u"clip"_s);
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
    QCOMPARE(Commands::find(Commands::toolbarLayout()[number - 1])->picture, picture);
    QVERIFY(b->isVisible());
    QCOMPARE(b->height(), 22);
    if (number != Commands::TextinButton)
        QCOMPARE(b->width(), 23);
    QCOMPARE(b->iconSize(), QSize(16, 16));
    // The picture is drawn: not empty and not one colour.
    const QImage image = b->icon().pixmap(16, 16).toImage();
    QVERIFY(!image.isNull());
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
    for (int n = 1; n <= Commands::ToolbarButtonCount; ++n)
        if (!Commands::toolbarLayout()[n - 1].isEmpty() && n != Commands::SaveButton)
            QTest::addRow("button %d", n) << n;
}

void tst_maintoolbar::buttonsRunTheirMenuCommand()
{
    QFETCH(int, number);
    const QString name = Commands::toolbarLayout()[number - 1];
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
    const QString nothing = outcome(untouched, [] {});
    QVERIFY(fromButton != nothing);
}

void tst_maintoolbar::editButtonsIgnoreTheMenusEnabling()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    f.setTextAndSelect(u"abc"_s, 1, 1);
    QGuiApplication::clipboard()->clear();
    // The Edit menu opened with no selection and nothing to paste disables
    // its cut, copy and paste items.
    QMetaObject::invokeMethod(f.w.mnuEdit, "aboutToShow");
    QVERIFY(!f.w.mnuEditCopy->isEnabled() && !f.w.mnuEditPaste->isEnabled());
    QVERIFY(!f.w.mnuEditCommentsPaste->isEnabled());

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
    f.s.fileDialogs.saveAnswers.enqueue(path);
    QTest::mouseClick(f.w.Toolbar1->button(3), Qt::LeftButton);
    QCOMPARE(f.s.fileDialogs.saved.size(), 1);
    QCOMPARE(f.s.fileDialogs.saved[0].title, u"Brisvane拡張ショートカットファイルの保存"_s);
    QCOMPARE(readBytes(path), QByteArray("nowpc\r\n"));
    QCOMPARE(f.w.filePass(), path);
    // A file: plain save, no dialog.
    f.w.Text1->setDocumentText(u"nowpt"_s);
    QTest::mouseClick(f.w.Toolbar1->button(3), Qt::LeftButton);
    QCOMPARE(f.s.fileDialogs.saved.size(), 1);
    QCOMPARE(readBytes(path), QByteArray("nowpt\r\n"));
    QVERIFY(!f.w.isModified());
}

void tst_maintoolbar::saveButtonTipFollowsThePointer()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    QToolButton *save = f.w.Toolbar1->button(3);
    QCOMPARE(save->toolTip(), u"ショートカットの保存"_s);
    QTest::mouseMove(save);
    QTRY_COMPARE(save->toolTip(), u"名前を付けて保存"_s);

    f.s.fileDialogs.saveAnswers.enqueue(f.s.path(u"b.exs"_s));
    QVERIFY(f.w.FileSaveAs());
    // Unchanged until the pointer moves again, anywhere over the toolbar.
    QCOMPARE(save->toolTip(), u"名前を付けて保存"_s);
    QTest::mouseMove(f.w.Toolbar1, QPoint(f.w.Toolbar1->width() - 3, 5));
    QTRY_COMPARE(save->toolTip(), u"上書き保存"_s);
}

void tst_maintoolbar::textinDropDown_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("page");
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
    auto *menu = f.w.Toolbar1->button(Commands::TextinButton)->menu();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 4);
    QCOMPARE(menu->actions()[entry - 1]->text(), QString::fromUtf8(QTest::currentDataTag()));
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
        [&] { QTest::mouseClick(f.w.Toolbar1->button(Commands::TextinButton), Qt::LeftButton, {}, QPoint(5, 5)); },
        [&](frmtextin *b) {
            QCOMPARE(b->pages->currentWidget(), b->Picture2);
            QCOMPARE(b->Text1->text(), u"[x]"_s);
            b->reject();
        }));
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
    writeBytes(cmd, "edit=command\r\nshell(\"\",\"\")\r\n");
    f.s.fileDialogs.openAnswers.enqueue(cmd);
    f.w.FileOpen();
    QVERIFY(f.w.commandMode());
    for (int n = 1; n <= Commands::ToolbarButtonCount; ++n)
        if (QToolButton *b = f.w.Toolbar1->button(n))
            QTRY_VERIFY2(b->isVisible() == (n < Commands::FirstStatementButton), qPrintable(QString::number(n)));
    QVERIFY(f.w.Toolbar1->isVisible());

    const QString plain = f.s.path(u"plain.exs"_s);
    writeBytes(plain, "edit=topic\r\n");
    f.s.fileDialogs.openAnswers.enqueue(plain);
    f.w.FileOpen();
    for (int n = 1; n <= Commands::ToolbarButtonCount; ++n)
        if (QToolButton *b = f.w.Toolbar1->button(n))
            QTRY_VERIFY(b->isVisible());
}

QTEST_MAIN(tst_maintoolbar)
#include "tst_maintoolbar.moc"
