// A new document: the question, the method dialog and the wizard.
#include "app/frmFileNew.h"
#include "app/frmMain.h"
#include "app/frmNewShortCut.h"
#include "editor/editortext.h"
#include "support/modal.h"
#include "support/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using Answer = Prompter::Answer;

namespace {

const QString Author = u"'作成者：Brisvaneユーザー"_s;

struct Row {
    QWidget *w;
    QString name, text, tip;
    QRect place;
};

QString textOf(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    return {};
}

// Places in twips; a control may have grown to the right to show its
// caption in full.
void checkRows(const QList<Row> &rows)
{
    for (const Row &r : rows) {
        QVERIFY2(r.w, qPrintable(r.name));
        QCOMPARE(r.w->objectName(), r.name);
        QCOMPARE(textOf(r.w), r.text);
        QCOMPARE(r.w->toolTip(), r.tip);
        QCOMPARE(r.w->pos(), r.place.topLeft());
        if (r.place.width() > 0) {
            QVERIFY2(r.w->width() >= r.place.width(), qPrintable(r.name));
            QCOMPARE(r.w->height(), r.place.height());
        }
    }
}

QRect twips(int l, int t, int w, int h)
{
    return QRect(l / 15, t / 15, w / 15, h / 15);
}

QRect at(int l, int t)  // a label sized to its text
{
    return QRect(l / 15, t / 15, 0, 0);
}

}  // namespace

class tst_newshortcut : public QObject
{
    Q_OBJECT
private slots:
    void newDocument_data();
    void newDocument();
    void methodDialogPlacesAndCaptions();
    void wizardPagesPlacesAndCaptions();
    void wizardSteps();
    void commandBoxClearsTheTargets();
    void finishedText_data();
    void finishedText();
};

void tst_newshortcut::newDocument_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("method");  // what the author does in the method dialog
    QTest::addColumn<QString>("text");    // empty answer row: the document stays
    QTest::addColumn<bool>("commandMode");
    QTest::newRow("no: nothing changes") << int(Answer::No) << QString() << u"edited"_s << true;
    QTest::newRow("method cancelled: empty, mode kept") << int(Answer::Yes) << u"cancel"_s << QString() << true;
    QTest::newRow("blank page: edit=topic, normal mode") << int(Answer::Yes) << u"blank"_s << u"edit=topic"_s << false;
    QTest::newRow("wizard cancelled: empty, mode kept")
        << int(Answer::Yes) << u"wizard cancel"_s << QString() << true;
    QTest::newRow("wizard with title and topic: normal mode")
        << int(Answer::Yes) << u"wizard targets"_s << Author + u"\r\nedit=title\r\nedit=topic"_s << false;
    QTest::newRow("wizard command shortcut: command mode")
        << int(Answer::Yes) << u"wizard command"_s << Author + u"\r\nedit=command\r\nshell(\"\",\"\")"_s << true;
}

void tst_newshortcut::newDocument()
{
    QFETCH(int, answer);
    QFETCH(QString, method);
    QFETCH(QString, text);
    QFETCH(bool, commandMode);
    MainWindowFixture f;
    QVERIFY(f.show());
    // A command shortcut with a file, edited.
    const QString file = f.s.path(u"cmd.exs"_s);
    writeBytes(file, "edit=command\r\n");
    f.s.fileDialogs.openAnswers.enqueue(file);
    f.w.session()->FileOpen();
    QVERIFY(f.w.session()->commandMode());
    f.w.Text1->setDocumentText(u"edited"_s);
    f.s.prompter.answers.enqueue(Answer(answer));

    bool methodShown = false;
    if (!method.isEmpty()) {
        Modal::onNext<frmFileNew>([&](frmFileNew *d) {
            QCOMPARE(d->parentWidget(), &f.w);
            // The old document is gone while the dialog is open.
            QCOMPARE(f.w.Text1->documentText(), QString());
            QVERIFY(f.w.session()->filePass().isEmpty());
            QVERIFY(!action(f.w, "mnuFileSave")->isEnabled());
            if (method == u"cancel") {
                QTest::keyClick(d, Qt::Key_Escape);
                return;
            }
            if (method == u"blank") {
                d->Option1->click();
                QTest::keyClick(d, Qt::Key_Return);
                return;
            }
            bool wizardShown = false;
            Modal::onNext<frmNewShortCut>([&](frmNewShortCut *wizard) {
                QCOMPARE(wizard->parentWidget(), d);
                QVERIFY(d->isVisible());  // the method dialog stays under it
                if (method == u"wizard cancel") {
                    wizard->Command1->click();
                } else {
                    if (method == u"wizard targets") {
                        wizard->Check1->click();
                        wizard->Check2->click();
                    } else {
                        wizard->Check6->click();
                    }
                    wizard->Command4->click();
                }
                QVERIFY(!wizard->isVisible());
            }, &wizardShown);
            QTest::keyClick(d, Qt::Key_Return);
            QVERIFY(wizardShown);
            QVERIFY(!d->isVisible());
        }, &methodShown);
    }
    action(f.w, "mnuFileNew")->trigger();
    QCOMPARE(methodShown, !method.isEmpty());
    QCOMPARE(f.s.prompter.shown.size(), 1);
    QCOMPARE(f.s.prompter.shown[0].text, u"作成したショートカットを破棄してもよろしいですか？"_s);
    QCOMPARE(f.s.prompter.shown[0].title, u"新規ショートカットの作成"_s);
    QCOMPARE(f.s.prompter.shown[0].icon, Prompter::Icon::Question);
    QCOMPARE(f.s.prompter.shown[0].buttons, Prompter::Buttons::YesNo);
    QCOMPARE(f.w.Text1->documentText(), text);
    QCOMPARE(f.w.session()->commandMode(), commandMode);
    QCOMPARE(action(f.w, "mnuFileSelect")->isVisible(), commandMode);
    // Whichever way the chain ended, the author types into the document.
    QTRY_COMPARE(QApplication::activeWindow(), &f.w);
    QCOMPARE(QApplication::focusWidget(), f.w.Text1);
    if (answer == int(Answer::No)) {
        QCOMPARE(f.w.session()->filePass(), file);
        QCOMPARE(f.w.Panels[1]->text(), u"変更あり"_s);
        return;
    }
    QVERIFY(f.w.session()->filePass().isEmpty());
    QVERIFY(!action(f.w, "mnuFileSave")->isEnabled());
    QCOMPARE(f.w.Panels[1]->text(), u"変更なし"_s);
    QCOMPARE(f.w.Panels[2]->text(), u"バイト数：%1 Byte"_s.arg(f.w.Text1->byteCount()));
    QCOMPARE(readBytes(file), QByteArray("edit=command\r\n"));
}

void tst_newshortcut::methodDialogPlacesAndCaptions()
{
    QWidget owner;
    frmFileNew d(&owner);
    QCOMPARE(d.windowTitle(), u"新規ショートカット作成方法の選択"_s);
    QCOMPARE(d.size(), QSize(193, 122));
    QVERIFY(d.isModal());
    QVERIFY(!(d.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    checkRows({
        {d.Label1, u"Label1"_s, u"作成方法を選択して下さい。"_s, {}, at(75, 135)},
        {d.Option1, u"Option1"_s, u"空白ページ"_s, u"何も入力されていない状態で拡張ショートカットを作成します"_s,
         twips(435, 540, 1995, 210)},
        {d.Option2, u"Option2"_s, u"ウィザードを使用"_s, u"ウィザードを使用して拡張ショートカットを作成します"_s,
         twips(435, 930, 1995, 210)},
        {d.Command1[0], u"Command1(0)"_s, u"OK"_s, u"指定された方法で拡張ショートカットを作成します"_s,
         twips(135, 1215, 2535, 285)},
        {d.Command1[1], u"Command1(1)"_s, u"キャンセル"_s, u"新規作成をキャンセルします"_s,
         twips(135, 1500, 2535, 285)},
    });
    QVERIFY(!d.Option1->isChecked());
    QVERIFY(d.Option2->isChecked());
    QVERIFY(d.Command1[0]->isDefault());
}

void tst_newshortcut::wizardPagesPlacesAndCaptions()
{
    frmNewShortCut w(nullptr);
    QCOMPARE(w.windowTitle(), u"新規ショートカット作成ウィザード"_s);
    QCOMPARE(w.size(), QSize(312, 211));
    QVERIFY(w.isModal());
    QVERIFY(!(w.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    const QString tip = u"に拡張ショートカットを挿入する関数\""_s;
    checkRows({
        {w.Label1, u"Label1"_s, u"(0/3)"_s, {}, at(240, 60)},
        {w.Command1, u"Command1"_s, u"キャンセル"_s, u"ウィンドウを閉じます"_s, twips(105, 2715, 1125, 390)},
        {w.Command2, u"Command2"_s, u"&< 戻る"_s, u"1ステップ戻ります"_s, twips(1365, 2715, 1125, 390)},
        {w.Command3, u"Command3"_s, u"次へ &>"_s, u"1ステップ進みます"_s, twips(2505, 2715, 1125, 390)},
        {w.Command4, u"Command4"_s, u"完了(&O)"_s,
         u"ウィザード設定を完了し、設定したものに基づいて初期準備をします"_s, twips(3660, 2715, 945, 390)},
        {w.Label2[0], u"Label2(0)"_s,
         u"このウィザードを使えば、簡単に拡張ショートカットをつくる準備を行なう事が出来ます。"_s
             + QString(17, u' ') + u"「次へ」ボタンをクリックして始めましょう！"_s,
         {}, twips(240, 225, 3780, 555)},
        {w.Label2[1], u"Label2(1)"_s,
         u"著作権情報を設定します。"_s + QString(17, QChar(0x3000)) + u"以下のボックスに入力して下さい。"_s
             + QString(13, QChar(0x3000)) + u"このボックスの内容はコメント文として挿入されます。"_s,
         {}, twips(75, 165, 4200, 570)},
        {w.Label2[2], u"Label2(2)"_s, u"作者："_s, {}, at(90, 1125)},
        {w.Text1, u"Text1"_s, u"Brisvaneユーザー"_s, u"作者名を挿入します"_s, twips(585, 1095, 3405, 270)},
        {w.Label2[3], u"Label2(3)"_s, u"拡張ショートカットを挿入する場所を決めます。"_s, {}, at(120, 135)},
        {w.Check1, u"Check1"_s, u"タイトルに挿入"_s, u"タイトル"_s + tip + u"edit=title\"を挿入します"_s,
         twips(225, 495, 1440, 285)},
        {w.Check2, u"Check2"_s, u"トピックに挿入"_s, u"トピック"_s + tip + u"edit=topic\"を挿入します"_s,
         twips(2025, 495, 1410, 270)},
        {w.Check3, u"Check3"_s, u"キーワードに挿入"_s, u"キーワード"_s + tip + u"edit=keyword\"を挿入します"_s,
         twips(225, 765, 1665, 330)},
        {w.Check4, u"Check4"_s, u"Ａキーワードに挿入"_s, u"Aキーワード"_s + tip + u"edit=akeyword\"を挿入します"_s,
         twips(2025, 765, 1845, 330)},
        {w.Check5, u"Check5"_s, u"Ｂキーワードに挿入"_s, u"Bキーワード"_s + tip + u"edit=bkeyword\"を挿入します"_s,
         twips(225, 1125, 1830, 210)},
        {w.Check6, u"Check6"_s, u"コマンド"_s,
         u"これをチェックすると、アプリケーション起動用拡張ショートカットになります"_s, twips(225, 1680, 885, 210)},
        {w.Label2[4], u"Label2(4)"_s,
         u"拡張ショートカットを作成する準備が出来ました。完了ボタンをクリックしてウィザードを終了します。"_s, {},
         twips(195, 135, 3810, 390)},
    });
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(w.Picture1[i]->objectName(), u"Picture1(%1)"_s.arg(i));
        QCOMPARE(w.Picture1[i]->geometry(), twips(105, 435, 4395, 2025));
    }
    QCOMPARE(w.Label2[0]->parentWidget(), w.Picture1[0]);
    QCOMPARE(w.Text1->parentWidget(), w.Picture1[1]);
    QCOMPARE(w.Check6->parentWidget(), w.Picture1[2]);
    QCOMPARE(w.Label2[4]->parentWidget(), w.Picture1[3]);
    QCOMPARE(w.Label1->font().family(), u"ＭＳ Ｐゴシック"_s);
    QCOMPARE(w.Label1->font().pointSizeF(), 15.75);
    QVERIFY(w.Label1->font().bold());
    QVERIFY(w.Command3->isDefault());
}

void tst_newshortcut::wizardSteps()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    auto check = [](frmNewShortCut *w, int step) {
        QCOMPARE(w->step(), step);
        QCOMPARE(w->Label1->text(), u"(%1/3)"_s.arg(step));
        QCOMPARE(w->Command3->isEnabled(), step < 3);
        QCOMPARE(w->Command2->isEnabled(), step > 0);
        QVERIFY(w->Command4->isEnabled() && w->Command1->isEnabled());
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w->Picture1[i]->isVisible(), i == step);
    };
    const bool ran = Modal::run<frmNewShortCut>([&] { f.w.session()->runWizard(); }, [&](frmNewShortCut *w) {
        QVERIFY(QTest::qWaitForWindowActive(w));
        check(w, 0);
        QTest::keyClick(w, Qt::Key_Return);  // Enter is "次へ &>"
        check(w, 1);
        QTRY_COMPARE(QApplication::focusWidget(), w->Text1);
        w->Command3->click();
        check(w, 2);
        w->Command2->click();
        check(w, 1);
        QCOMPARE(QApplication::focusWidget(), w->Text1);
        w->Command3->click();
        w->Command3->click();
        check(w, 3);
        // Enter on the last page does nothing, wherever the focus is.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        w->Command4->setFocus();
        QTest::keyClick(w->Command4, Qt::Key_Return);
        QVERIFY(w->isVisible());
        check(w, 3);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QVERIFY(ran);
    QCOMPARE(f.w.Text1->documentText(), u"edit=topic\r\n"_s);
    // Opened again: from the start.
    Modal::run<frmNewShortCut>([&] { f.w.session()->runWizard(); }, [&](frmNewShortCut *w) {
        check(w, 0);
        w->Command3->click();
        check(w, 1);
    });
}

void tst_newshortcut::commandBoxClearsTheTargets()
{
    frmNewShortCut w(nullptr);
    const QList<QCheckBox *> targets = {w.Check1, w.Check2, w.Check3, w.Check4, w.Check5};
    w.Check2->click();
    w.Check5->click();
    w.Check6->click();
    for (QCheckBox *box : targets)
        QVERIFY(!box->isChecked() && !box->isEnabled());
    w.Check6->click();
    for (QCheckBox *box : targets)
        QVERIFY(!box->isChecked() && box->isEnabled());
}

void tst_newshortcut::finishedText_data()
{
    QTest::addColumn<QString>("author");  // empty: the box cleared
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("text");
    QTest::newRow("finished on page 0: the author line") << u"Brisvaneユーザー"_s << QStringList{} << Author;
    QTest::newRow("cleared author box") << QString() << QStringList{u"Check3"_s} << u"'作成者：\r\nedit=keyword"_s;
    QTest::newRow("all five targets")
        << u"山田"_s << QStringList{u"Check5"_s, u"Check4"_s, u"Check3"_s, u"Check2"_s, u"Check1"_s}
        << u"'作成者：山田\r\nedit=title\r\nedit=topic\r\nedit=keyword\r\nedit=akeyword\r\nedit=bkeyword"_s;
}

void tst_newshortcut::finishedText()
{
    QFETCH(QString, author);
    QFETCH(QStringList, checked);
    QFETCH(QString, text);
    frmNewShortCut w(nullptr);
    w.Text1->setText(author);
    for (const QString &name : checked)
        w.findChild<QCheckBox *>(name)->click();
    w.Command4->click();
    QVERIFY(w.result());
    QCOMPARE(w.result()->text, text);
    QVERIFY(!w.result()->command);
    QCOMPARE(w.step(), 0);
}

QTEST_MAIN(tst_newshortcut)
#include "tst_newshortcut.moc"
