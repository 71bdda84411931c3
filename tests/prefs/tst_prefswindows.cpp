/*
 * Drives the font and About dialogs through the real main window, opening them from its menu
 * actions. The fixture's services record messages, inputs and launches and supply system figures.
 * init builds a fresh window for each test and seeds the system information, so every figure the
 * About dialog shows is known. Each test runs its steps inside the open dialog, then checks what
 * stayed applied to the editor, what the prompter recorded, which files exist and what was
 * launched.
 */
#include "app/frmMain.h"
#include "editor/editortext.h"
#include "platform/japanese.h"
#include "prefs/frmAbout.h"
#include "prefs/frmFontSelect.h"
#include "support/modal.h"
#include "support/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using Answer = Prompter::Answer;

class tst_prefswindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void fontDialogOpensOnTheEditorsFont();
    void fontDialogApplies();
    void fontApplyWithoutSizeKeepsTheName();
    void fontCancelChangesNothing();
    void fontNotListed();
    void aboutReports();
    void aboutNameRegistration_data();
    void aboutNameRegistration();
    void aboutReadsARegisteredName_data();
    void aboutReadsARegisteredName();
    void unreadableVolumeKeepsTheDetails();
    void systemInformationOrder_data();
    void systemInformationOrder();

private:
    // Opens the dialog by triggering the menu action as a user would. The steps run while it is
    // open, and each caller checks the returned bool.
    bool withFontDialog(const std::function<void(frmFontSelect *)> &steps)
    {
        return Modal::run<frmFontSelect>([this] { action(m_f->w, "mnuSettingFont")->trigger(); }, steps);
    }
    bool withAbout(const std::function<void(frmAbout *)> &steps)
    {
        return Modal::run<frmAbout>([this] { action(m_f->w, "mnuHelpVersion")->trigger(); }, steps);
    }
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it is
    // emitted by hand for the dialog to react. A failing QVERIFY here returns from this helper
    // only, not from the calling test.
    static void chooseFont(frmFontSelect *d, const QString &name)
    {
        const int row = d->Combo1->findText(name, Qt::MatchExactly);
        QVERIFY(row >= 0);
        d->Combo1->setCurrentIndex(row);
        emit d->Combo1->activated(row);
    }

    std::unique_ptr<MainWindowFixture> m_f;
};

void tst_prefswindows::initTestCase()
{
    installFontSubstitutions();
}

void tst_prefswindows::init()
{
    // The old window is destroyed before the new one is built, so two fixtures never exist at once
    // and no font change or prompter record carries over.
    m_f.reset();
    m_f = std::make_unique<MainWindowFixture>();
    QVERIFY(m_f->show());
    auto &sys = m_f->s.systemInfo;
    // MemTotal 1000 kB reads as 1024000 byte. Because sdb is removable, the two mounts give a
    // fixed root and a removable /media/usb. Only "/" gets space figures; selecting the other
    // volume brings the unreadable-drive message.
    sys.meminfo = u"MemTotal: 1000 kB\nMemAvailable: 500 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n"_s;
    sys.mountinfo = u"26 1 8:2 / / rw - ext4 /dev/sda2 rw\n40 26 8:17 / /media/usb rw - vfat /dev/sdb1 rw\n"_s;
    sys.removable = {u"sdb"_s};
    sys.spaces.insert(u"/"_s, VolumeSpace{1234567, 0, 1000});
}

void tst_prefswindows::fontDialogOpensOnTheEditorsFont()
{
    QVERIFY(withFontDialog([](frmFontSelect *d) {
        QCOMPARE(d->windowTitle(), u"フォントの指定"_s);
        // The fixture's editor starts in ＭＳ ゴシック at 11 points with no style, and the dialog must
        // open on exactly that.
        QCOMPARE(d->Combo1->currentText(), u"ＭＳ ゴシック"_s);
        QCOMPARE(d->List1->currentItem()->text(), u"11"_s);
        QVERIFY(!d->Check1->isChecked() && !d->Check2->isChecked() && !d->Check3->isChecked());
        QCOMPARE(d->Label1->font().family(), u"ＭＳ ゴシック"_s);
        QCOMPARE(d->Label1->font().pointSize(), 11);
        QCOMPARE(d->Label1->text(), u"Aaあぁアァ亜阿字"_s);
        // 15 size rows, as many as FontChoice::sizes holds.
        QCOMPARE(d->List1->count(), 15);
        QCOMPARE(d->Command1->text(), u"設定"_s);
        QCOMPARE(d->Command2->text(), u"キャンセル"_s);
        QCOMPARE(d->Combo1->toolTip(), u"コンピューターにインストールされているフォントのリストです"_s);
        d->reject();
    }));
}

void tst_prefswindows::fontDialogApplies()
{
    QVERIFY(withFontDialog([](frmFontSelect *d) {
        chooseFont(d, u"ＭＳ 明朝"_s);
        d->List1->setCurrentRow(14);  // 72
        // Check1 and Check3 turn on bold and underline in the preview before anything is applied.
        QTest::mouseClick(d->Check1, Qt::LeftButton);
        QTest::mouseClick(d->Check3, Qt::LeftButton);
        QCOMPARE(d->Label1->font().family(), u"ＭＳ 明朝"_s);
        QCOMPARE(d->Label1->font().pointSize(), 72);
        QVERIFY(d->Label1->font().bold() && d->Label1->font().underline());
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        // Applying with a name and a size closes the dialog.
        QVERIFY(!d->isVisible());
    }));
    const QFont f = m_f->w.Text1->font();
    QCOMPARE(f.family(), u"ＭＳ 明朝"_s);
    QCOMPARE(f.pointSizeF(), 72.0);
    QVERIFY(f.bold() && !f.italic() && f.underline());
    // No message was shown, and changing the font left the editor's text as it was.
    QVERIFY(m_f->s.prompter.shown.isEmpty());
    QCOMPARE(m_f->w.Text1->documentText(), u"edit=topic\r\n"_s);
    // The settings carry it to the next start.
    const Settings s = m_f->w.currentSettings();
    QCOMPARE(s.fontName, u"ＭＳ 明朝"_s);
    QCOMPARE(s.fontSize, 72.0);
    QVERIFY(s.bold && !s.italic && s.underline);
}

void tst_prefswindows::fontApplyWithoutSizeKeepsTheName()
{
    QFont editorFont = m_f->w.Text1->font();
    editorFont.setPointSizeF(13);  // no such entry: no size chosen
    m_f->w.setEditorFont(editorFont);
    QVERIFY(withFontDialog([this](frmFontSelect *d) {
        // 13 has no size row, so no row may be selected.
        QVERIFY(!d->List1->currentItem() || !d->List1->currentItem()->isSelected());
        chooseFont(d, u"Arial"_s);
        // With no size chosen, apply shows the font-not-found error and keeps the dialog open. The
        // name picked through chooseFont has already reached the editor, as the checks after the
        // dialog show.
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QVERIFY(d->isVisible());
        QCOMPARE(m_f->s.prompter.shown.size(), 1);
        QCOMPARE(m_f->s.prompter.shown[0].text, u"指定された名前のフォントが見つかりません。"_s);
        QCOMPARE(m_f->s.prompter.shown[0].title, u"エラー"_s);
        QCOMPARE(d->Combo1->currentText(), u"Arial"_s);
        d->reject();
    }));
    QCOMPARE(m_f->w.Text1->font().family(), u"Arial"_s);  // the step before stays applied
    QCOMPARE(m_f->w.Text1->font().pointSizeF(), 13.0);
}

void tst_prefswindows::fontCancelChangesNothing()
{
    const QFont before = m_f->w.Text1->font();
    QVERIFY(withFontDialog([](frmFontSelect *d) {
        chooseFont(d, u"Arial"_s);
        d->List1->setCurrentRow(0);
        for (QCheckBox *b : {d->Check1, d->Check2, d->Check3})
            QTest::mouseClick(b, Qt::LeftButton);
        // Esc rejects the dialog. Name, size and all three styles were changed in the preview, yet
        // the editor's font must equal the earlier one.
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    QCOMPARE(m_f->w.Text1->font(), before);
}

void tst_prefswindows::fontNotListed()
{
    QFont editorFont = m_f->w.Text1->font();
    editorFont.setFamily(u"No Such Face"_s);
    m_f->w.setEditorFont(editorFont);
    QVERIFY(withFontDialog([this](frmFontSelect *d) {
        // With the editor's family not in the list, nothing is selected and the box shows its own
        // text, "Combo1".
        QCOMPARE(d->Combo1->currentText(), u"Combo1"_s);
        QCOMPARE(d->Combo1->currentIndex(), -1);
        // A typed name that no entry holds: apply refuses it.
        d->Combo1->setEditText(u"Arial Typed"_s);
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QVERIFY(d->isVisible());
        QCOMPARE(m_f->s.prompter.shown.size(), 1);
        d->reject();
    }));
    // The refused typed name never reaches the editor.
    QCOMPARE(m_f->w.Text1->font().family(), u"No Such Face"_s);
}

void tst_prefswindows::aboutReports()
{
    QVERIFY(withAbout([](frmAbout *d) {
        QCOMPARE(d->windowTitle(), u"ﾊﾞｰｼﾞｮﾝ情報"_s);
        QCOMPARE(d->Label1[0]->text(), u"1.05"_s);
        QCOMPARE(d->Label1[3]->text(), u"1.05"_s);
        QCOMPARE(d->Label1[3]->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY(d->Label1[1]->text().startsWith(u"解像度："_s));
        QVERIFY(d->Label1[2]->text().startsWith(u"色数＝"_s));
        // The 1000 kB of MemTotal seeded by init gives 1024000 bytes.
        QVERIFY(d->Text1->toPlainText().contains(u"合計：　　1024000byte"_s));
        QCOMPARE(d->List1->count(), 2);
        QCOMPARE(d->List1->item(0)->text(), u"/ ハードディスク"_s);
        QCOMPARE(d->List1->item(1)->text(), u"/media/usb/ リムーバブルディスク"_s);
        // Details stay empty until a volume is selected. The root then shows its seeded 1234567, 0
        // and 1000, grouped.
        QVERIFY(d->Text2->toPlainText().isEmpty());
        d->List1->setCurrentRow(0);
        QCOMPARE(d->Text2->toPlainText(),
                 u"ドライブ全体の容量：1,234,567 byte\nドライブ空き容量：00 byte\nドライブ使用可能容量：1,000 byte"_s);
        QVERIFY(!d->nameShown());
        // Without a registered name the dialog is 4185 / 15 = 279 pixels tall.
        QCOMPARE(d->height(), 4185 / 15);
        QTest::keyClick(d, Qt::Key_Return);
    }));
    // Closing without a name writes no UserName.ini.
    QVERIFY(!QFile::exists(m_f->s.path(u"UserName.ini"_s)));
}

void tst_prefswindows::aboutNameRegistration_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<int>("closing");  // a key, or 0 for a click on OK
    QTest::newRow("a name, OK") << u"山田"_s << true << 0;
    // OK is the default and the cancel button: Enter and Esc close as it does.
    QTest::newRow("a name, Enter") << u"山田"_s << true << int(Qt::Key_Return);
    QTest::newRow("a name, Esc") << u"山田"_s << true << int(Qt::Key_Escape);
    // An empty answer means the input was cancelled, so nothing is registered and no file is
    // written.
    QTest::newRow("empty answer or cancel") << QString() << false << int(Qt::Key_Escape);
    // A double quote is refused with one message, and the name is not registered.
    QTest::newRow("a double quote is refused") << u"a\"b"_s << false << 0;
}

void tst_prefswindows::aboutNameRegistration()
{
    QFETCH(QString, answer);
    QFETCH(bool, registered);
    QFETCH(int, closing);
    // The prompter hands queued answers to input prompts in order; this one is for the prompt the
    // double-click brings.
    m_f->s.prompter.inputAnswers.enqueue(answer);
    QVERIFY(withAbout([&](frmAbout *d) {
        QTest::mouseDClick(d->picIcon, Qt::LeftButton);
        QCOMPARE(m_f->s.prompter.inputsShown.size(), 1);
        QCOMPARE(m_f->s.prompter.inputsShown[0].first, u"あなたの名前を入力して下さい。"_s);
        QCOMPARE(m_f->s.prompter.inputsShown[0].second, u"ユーザー名登録"_s);
        QCOMPARE(d->nameShown(), registered);
        // Showing a name adds 240 / 15 = 16 pixels: 4425 / 15 = 295 against 279.
        QCOMPARE(d->height(), (registered ? 4185 + 240 : 4185) / 15);
        if (registered) {
            QCOMPARE(d->Label2->text(), u"登録者名：山田"_s);
            // A registered name is not asked again.
            QTest::mouseDClick(d->picIcon, Qt::LeftButton);
            QCOMPARE(m_f->s.prompter.inputsShown.size(), 1);
        }
        if (answer.contains(u'"'))
            QCOMPARE(m_f->s.prompter.shown.size(), 1);
        if (closing)
            QTest::keyClick(d, Qt::Key(closing));
        else
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        QVERIFY(!d->isVisible());
    }));
    const QString file = m_f->s.path(u"UserName.ini"_s);
    // The file exists only after a registration, and its bytes are those UserName::serialize gives
    // for the strip text.
    QCOMPARE(QFile::exists(file), registered);
    if (registered)
        QCOMPARE(readBytes(file), QByteArray("\"\x93\x6f\x98\x5e\x8e\xd2\x96\xbc\x81\x46\x8e\x52\x93\x63\"\r\n"));
}

void tst_prefswindows::aboutReadsARegisteredName_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("strip");  // empty: no name, the strip hidden
    QTest::addColumn<QByteArray>("written");  // the file after OK
    const QByteArray a("\"\x93\x6f\x98\x5e\x8e\xd2\x96\xbc\x81\x46\x41\"\r\n");
    QTest::newRow("a strip text") << a << u"登録者名：A"_s << a;
    // The first quoted field is the strip's text, whatever it holds; OK
    // writes it anew as the file's one line.
    QTest::newRow("a field without the prefix")
        << QByteArray("\"Taro\",\"x\"\r\nsecond line\r\n") << u"Taro"_s << QByteArray("\"Taro\"\r\n");
    // The prefix alone is no name, so the strip stays hidden and the icon asks. The answer 山田 is
    // what closing writes.
    QTest::newRow("the prefix alone is no name") << QByteArray("\"\x93\x6f\x98\x5e\x8e\xd2\x96\xbc\x81\x46\"\r\n")
                                                 << QString()
                                                 << QByteArray("\"\x93\x6f\x98\x5e\x8e\xd2\x96\xbc\x81\x46\x8e\x52\x93\x63\"\r\n");
}

void tst_prefswindows::aboutReadsARegisteredName()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, strip);
    QFETCH(QByteArray, written);
    const QString path = m_f->s.path(u"UserName.ini"_s);
    // The file is in place before the dialog opens, so the dialog reads it as it starts.
    writeBytes(path, file);
    // Only the no-name row prompts; the other rows leave this answer unused.
    m_f->s.prompter.inputAnswers.enqueue(u"山田"_s);
    QVERIFY(withAbout([&](frmAbout *d) {
        QCOMPARE(d->nameShown(), !strip.isEmpty());
        QCOMPARE(d->height(), (strip.isEmpty() ? 4185 : 4185 + 240) / 15);
        if (!strip.isEmpty())
            QCOMPARE(d->Label2->text(), strip);
        // Only while no name is shown does the icon ask for one.
        QTest::mouseDClick(d->picIcon, Qt::LeftButton);
        QCOMPARE(m_f->s.prompter.inputsShown.size(), strip.isEmpty() ? 1 : 0);
        // Esc closes the dialog, and the file is still written again, as the last check shows.
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    // Written again at closing: the name read, or the name registered now.
    QCOMPARE(readBytes(path), written);
}

void tst_prefswindows::unreadableVolumeKeepsTheDetails()
{
    QVERIFY(withAbout([this](frmAbout *d) {
        d->List1->setCurrentRow(0);
        const QString details = d->Text2->toPlainText();
        d->List1->setCurrentRow(1);  // no medium
        QCOMPARE(d->Text2->toPlainText(), details);
        // The failure shows one critical error with the reason and leaves the root's details in
        // place.
        QCOMPARE(m_f->s.prompter.shown.size(), 1);
        QCOMPARE(m_f->s.prompter.shown[0].text, u"このドライブは読みこめません。\r\nデバイスの準備ができていません"_s);
        QCOMPARE(m_f->s.prompter.shown[0].title, u"エラー"_s);
        QCOMPARE(m_f->s.prompter.shown[0].icon, Prompter::Icon::Critical);
        d->accept();
    }));
}

void tst_prefswindows::systemInformationOrder_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("started");  // empty: the message
    QTest::newRow("none installed") << QStringList{} << QString();
    QTest::newRow("the first of the list wins")
        << QStringList{u"kinfocenter"_s, u"hardinfo"_s} << u"/usr/bin/hardinfo"_s;
    QTest::newRow("a later one") << QStringList{u"xfce4-taskmanager"_s} << u"/usr/bin/xfce4-taskmanager"_s;
}

void tst_prefswindows::systemInformationOrder()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, started);
    m_f->s.systemInfo.installed = installed;
    QVERIFY(withAbout([](frmAbout *d) {
        QTest::mouseClick(d->cmdSysInfo, Qt::LeftButton);
        d->accept();
    }));
    const QStringList &looked = m_f->s.systemInfo.looked;
    // looked records each lookup made by the system-information button, in order.
    QVERIFY(looked.size() >= 3);
    // The two registry-style look-ups first, in their order.
    QCOMPARE(looked[0], u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO|PATH"_s);
    QCOMPARE(looked[1], u"SOFTWARE\\Microsoft\\Shared Tools Location|MSINFO"_s);
    QCOMPARE(looked[2], u"hardinfo"_s);
    if (started.isEmpty()) {
        // With nothing found, nothing is launched and one message titled BRVN with no icon is
        // shown.
        QVERIFY(m_f->s.launcher.started.isEmpty());
        QCOMPARE(m_f->s.prompter.shown.size(), 1);
        QCOMPARE(m_f->s.prompter.shown[0].text, u"現時点ではｼｽﾃﾑ情報を使用できません"_s);
        QCOMPARE(m_f->s.prompter.shown[0].title, u"BRVN"_s);
        QCOMPARE(m_f->s.prompter.shown[0].icon, Prompter::Icon::None);
    } else {
        // Exactly one launch, whose list holds only the program's /usr/bin path.
        QCOMPARE(m_f->s.launcher.started, (QList<QStringList>{{started}}));
        QVERIFY(m_f->s.prompter.shown.isEmpty());
    }
}

QTEST_MAIN(tst_prefswindows)
#include "tst_prefswindows.moc"
