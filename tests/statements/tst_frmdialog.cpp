/*
 * Exercises frmDialog, the builder for a dialog statement, opened from the main window's
 * "mnuStatementDialog" action. init() rebuilds a MainWindowFixture for every test, holding
 * "ab\r\ncd" with the caret after "ab" and "before" on the clipboard. withBuilder() opens the
 * builder through Modal::run and runs the test's steps inside the modal dialog. The fixture's
 * prompter records every message and input box the dialog shows and replies from queued answers.
 * The tests cover the opening layout, the list-editing buttons, renaming and clearing, the error
 * messages, the inserted block and cancelling.
 */
#include "app/frmMain.h"
#include "editor/editortext.h"
#include "statements/frmDialog.h"
#include "support/events.h"
#include "support/modal.h"
#include "support/windows.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using Answer = Prompter::Answer;

namespace {

QStringList entries(const frmDialog *d)
{
    return d->entries();
}

// Which of delete, up, down, clear and rename are enabled, as "DUdLN" with
// a dot for each disabled one.
QString buttons(const frmDialog *d)
{
    QString out;
    // For example "D.dLN" means delete, down, clear and rename are on and up is off, as when the
    // first of three entries is chosen.
    const std::pair<const QPushButton *, QChar> order[] = {
        {d->Command2, u'D'}, {d->Command3, u'U'}, {d->Command4, u'd'}, {d->Command7, u'L'}, {d->Command8, u'N'}};
    for (const auto &[b, c] : order)
        out += b->isEnabled() ? c : u'.';
    return out;
}

void add(frmDialog *d, const QString &text)
{
    // The text box keeps its text after the add, as listOperations checks.
    d->Text1->setText(text);
    QTest::mouseClick(d->Command1, Qt::LeftButton);
}

void choose(frmDialog *d, int row)
{
    // Clicks the row's centre without scrolling, so the row must already be visible; these tests
    // use at most three entries.
    QTest::mouseClick(d->List1->viewport(), Qt::LeftButton, {}, d->List1->visualItemRect(d->List1->item(row)).center());
}

}  // namespace

class tst_frmdialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void openingState_data();
    void openingState();
    void listOperations();
    void ctrlClickKeepsTheChoice();
    void renameAndClear();
    void errors();
    void insert_data();
    void insert();
    void cancelTouchesNothing();

private:
    bool withBuilder(const std::function<void(frmDialog *)> &steps)
    {
        // Triggers the menu action as a user would and runs the steps inside the builder; each
        // caller passes the returned bool to QVERIFY.
        return Modal::run<frmDialog>([this] { action(m_f->w, "mnuStatementDialog")->trigger(); }, steps);
    }

    std::unique_ptr<MainWindowFixture> m_f;
};

void tst_frmdialog::init()
{
    m_f.reset();
    m_f = std::make_unique<MainWindowFixture>();
    QVERIFY(m_f->show());
    // Start and end are both 2, so nothing is selected and the caret sits after "ab".
    m_f->setTextAndSelect(u"ab\r\ncd"_s, 2, 2);
    QGuiApplication::clipboard()->setText(u"before"_s);
}

void tst_frmdialog::openingState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QRect>("place");  // twips
    // Places are given in twips and divided by 15 when compared; Command1 at 2520, 270, 1200, 345
    // becomes 168, 18, 80, 23 pixels.
    auto row = [](const char *name, const QString &caption, const QString &tip, bool enabled, QRect place) {
        QTest::newRow(name) << QString::fromLatin1(name) << caption << tip << enabled << place;
    };
    row("Option1", u"テキストボックス"_s, u"テキストボックスを挿入したいときにチェックします"_s, true,
        QRect(165, 270, 1755, 225));
    row("Option2", u"コンボボックス"_s, u"リストから選ぶコンボボックスを挿入したいときに設定します"_s, true,
        QRect(165, 525, 1620, 225));
    row("Command1", u"追加(&A)"_s, u"下のテキストボックスに入力した内容をリストに挿入します"_s, false,
        QRect(2520, 270, 1200, 345));
    row("Command2", u"削除(&D)"_s, u"リストで選択しているものを削除します（無確認）"_s, false,
        QRect(2520, 615, 1200, 345));
    row("Command3", u"上(&U)"_s, u"選択している項目とその一つ上の項目とを入れ替えます"_s, false,
        QRect(2520, 960, 1200, 345));
    row("Command4", u"下(&D)"_s, u"選択している項目とその一つ下の項目とを入れ替えます"_s, false,
        QRect(2520, 1305, 1200, 345));
    row("Command7", u"クリア(&L)"_s, u"リストをすべて削除します（確認します）"_s, false,
        QRect(2520, 1650, 1200, 345));
    row("Command8", u"変更(&N)..."_s, u"選択している項目の項目名を変更します"_s, false, QRect(2520, 1995, 1200, 345));
    row("Command5", u"挿入(&I)"_s, u"設定した関数を挿入します"_s, true, QRect(195, 4170, 1395, 435));
    row("Command6", u"キャンセル(&C)"_s, u"ウィンドウを閉じます"_s, true, QRect(1590, 4170, 1395, 435));
}

void tst_frmdialog::openingState()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, tip);
    QFETCH(bool, enabled);
    QFETCH(QRect, place);
    QVERIFY(withBuilder([&](frmDialog *d) {
        QCOMPARE(d->windowTitle(), u"Dialog関数"_s);
        // 4365 / 15 = 291 and 4680 / 15 = 312 pixels.
        QCOMPARE(d->size(), QSize(4365 / 15, 4680 / 15));
        auto *w = d->findChild<QAbstractButton *>(name);
        QVERIFY(w);
        QCOMPARE(w->text(), caption);
        QCOMPARE(w->toolTip(), tip);
        QCOMPARE(w->isEnabled(), enabled);
        QCOMPARE(w->geometry(), QRect(place.x() / 15, place.y() / 15, place.width() / 15, place.height() / 15));
        QVERIFY(d->Option1->isChecked());
        QCOMPARE(d->Frame1->title(), u"表示項目"_s);
        QCOMPARE(d->Frame2->title(), u"「コンボボックス」を選んだときのリスト"_s);
        // In the text-box form the list frame, the list and the text box all start disabled.
        QVERIFY(!d->Frame2->isEnabled() && !d->List1->isEnabled() && !d->Text1->isEnabled());
        QCOMPARE(d->List1->count(), 0);
        QCOMPARE(d->Text1->toolTip(), u"追加したいリストの項目を入力します"_s);
        QCOMPARE(d->List1->toolTip(), u"ここに拡張ショートカットを実行した時に追加されるリスト内容が表示されます"_s);
        QVERIFY(d->Command5->isDefault());
    }));
}

void tst_frmdialog::listOperations()
{
    QVERIFY(withBuilder([](frmDialog *d) {
        QTest::mouseClick(d->Option2, Qt::LeftButton);
        QVERIFY(d->Frame2->isEnabled() && d->List1->isEnabled() && d->Text1->isEnabled() && d->Command1->isEnabled());
        // Switching to the combo form enables adding, but with an empty list the other five
        // buttons stay off.
        QCOMPARE(buttons(d), u"....."_s);

        add(d, u"東京"_s);
        QCOMPARE(d->Text1->text(), u"東京"_s);  // kept for the next entry
        add(d, u"大阪"_s);
        add(d, u"名古屋"_s);
        QCOMPARE(entries(d), (QStringList{u"東京"_s, u"大阪"_s, u"名古屋"_s}));
        QVERIFY(d->List1->selectedItems().isEmpty());
        // With entries but none chosen, only clear is on.
        QCOMPARE(buttons(d), u"...L."_s);

        choose(d, 0);
        // With the first entry chosen, up is off; with the last chosen, down is off.
        QCOMPARE(buttons(d), u"D.dLN"_s);
        QCOMPARE(d->List1->toolTip(), u"東京"_s);
        choose(d, 2);
        QCOMPARE(buttons(d), u"DU.LN"_s);
        QTest::keyClick(d->List1, Qt::Key_Up);  // the arrow keys choose too
        QCOMPARE(buttons(d), u"DUdLN"_s);
        // The list's tooltip shows the chosen entry's text.
        QCOMPARE(d->List1->toolTip(), u"大阪"_s);

        // Up and down exchange texts and follow the moved entry.
        QTest::mouseClick(d->Command3, Qt::LeftButton);
        QCOMPARE(entries(d), (QStringList{u"大阪"_s, u"東京"_s, u"名古屋"_s}));
        QCOMPARE(d->List1->currentRow(), 0);
        QCOMPARE(buttons(d), u"D.dLN"_s);
        QTest::mouseClick(d->Command4, Qt::LeftButton);
        QTest::mouseClick(d->Command4, Qt::LeftButton);
        QCOMPARE(entries(d), (QStringList{u"東京"_s, u"名古屋"_s, u"大阪"_s}));
        QCOMPARE(buttons(d), u"DU.LN"_s);

        // Delete at once; nothing chosen afterwards, the tooltip stays.
        QTest::mouseClick(d->Command2, Qt::LeftButton);
        QCOMPARE(entries(d), (QStringList{u"東京"_s, u"名古屋"_s}));
        QVERIFY(d->List1->selectedItems().isEmpty());
        QCOMPARE(buttons(d), u"...L."_s);
        QCOMPARE(d->List1->toolTip(), u"大阪"_s);

        // The entries survive a switch of forms; the buttons go with the
        // frame, and delete, up and down stay off until an entry is chosen.
        choose(d, 0);
        QCOMPARE(buttons(d), u"D.dLN"_s);
        QTest::mouseClick(d->Option1, Qt::LeftButton);
        QVERIFY(!d->Frame2->isEnabled() && !d->List1->isEnabled() && !d->Command1->isEnabled());
        QCOMPARE(buttons(d), u"....."_s);
        QTest::mouseClick(d->Option2, Qt::LeftButton);
        QCOMPARE(entries(d), (QStringList{u"東京"_s, u"名古屋"_s}));
        QCOMPARE(buttons(d), u"...LN"_s);

        // One entry left: up and down both off; deleting it turns clear off.
        choose(d, 1);
        QTest::mouseClick(d->Command2, Qt::LeftButton);
        choose(d, 0);
        // With one entry left, up and down are both off.
        QCOMPARE(buttons(d), u"D..LN"_s);
        QTest::mouseClick(d->Command2, Qt::LeftButton);
        QCOMPARE(d->List1->count(), 0);
        QCOMPARE(buttons(d), u"....."_s);

        // The same text twice is two entries.
        add(d, u"同じ"_s);
        add(d, u"同じ"_s);
        QCOMPARE(entries(d), (QStringList{u"同じ"_s, u"同じ"_s}));
    }));
}

void tst_frmdialog::ctrlClickKeepsTheChoice()
{
    // Ctrl+click on the chosen entry would clear the highlight in a list of
    // single choice, while delete, down and rename went on acting on the
    // entry that was no longer shown as chosen.
    QVERIFY(withBuilder([](frmDialog *d) {
        QTest::mouseClick(d->Option2, Qt::LeftButton);
        for (const QString &text : {u"東京"_s, u"大阪"_s, u"名古屋"_s})
            add(d, text);
        // Row 1 is chosen first so that the Ctrl+click below lands on the entry that is already
        // chosen.
        choose(d, 1);
        QTest::mouseClick(d->List1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          d->List1->visualItemRect(d->List1->item(1)).center());
        // The Ctrl+click keeps that entry chosen and all five buttons on.
        QCOMPARE(d->List1->selectedItems().size(), 1);
        QCOMPARE(d->List1->row(d->List1->selectedItems().first()), 1);
        QCOMPARE(buttons(d), u"DUdLN"_s);
        QTest::mouseClick(d->Command2, Qt::LeftButton);
        QCOMPARE(entries(d), (QStringList{u"東京"_s, u"名古屋"_s}));

        // Ctrl+click on another entry moves the choice as a click does.
        choose(d, 0);
        QTest::mouseClick(d->List1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          d->List1->visualItemRect(d->List1->item(1)).center());
        QCOMPARE(d->List1->selectedItems(), QList<QListWidgetItem *>{d->List1->item(1)});
        QCOMPARE(buttons(d), u"DU.LN"_s);
    }));
}

void tst_frmdialog::renameAndClear()
{
    // Answers are used in order: the first rename gets an empty reply and the second gets the new
    // name; the first clear is refused and the second confirmed.
    m_f->s.prompter.inputAnswers << QString() << u"横浜"_s;
    m_f->s.prompter.answers << Answer::No << Answer::Yes;
    QVERIFY(withBuilder([this](frmDialog *d) {
        QTest::mouseClick(d->Option2, Qt::LeftButton);
        add(d, u"東京"_s);
        add(d, u"大阪"_s);
        choose(d, 1);
        QTest::mouseClick(d->Command8, Qt::LeftButton);  // empty answer: the old text stays
        QCOMPARE(entries(d), (QStringList{u"東京"_s, u"大阪"_s}));
        QTest::mouseClick(d->Command8, Qt::LeftButton);
        QCOMPARE(entries(d), (QStringList{u"東京"_s, u"横浜"_s}));
        QCOMPARE(d->List1->toolTip(), u"大阪"_s);  // renaming leaves the tooltip
        const auto &asked = m_f->s.prompter.inputsShown;
        QCOMPARE(asked.size(), 2);
        // The prompt text and the title both quote the entry being renamed.
        QCOMPARE(asked[0].first, u"\"大阪\"の名前を変えます。"_s);
        QCOMPARE(asked[0].second, u"\"大阪\"の変更"_s);

        QTest::mouseClick(d->Command7, Qt::LeftButton);  // No
        QCOMPARE(d->List1->count(), 2);
        QTest::mouseClick(d->Command7, Qt::LeftButton);  // Yes
        QCOMPARE(d->List1->count(), 0);
        QCOMPARE(buttons(d), u"....."_s);
        // Clearing resets the list's tooltip to empty, unlike deleting a single entry.
        QCOMPARE(d->List1->toolTip(), QString());
        const auto &shown = m_f->s.prompter.shown;
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].text, u"リストをすべて削除してもよろしいですか？"_s);
        QCOMPARE(shown[0].title, u"クリア"_s);
        QCOMPARE(shown[0].icon, Prompter::Icon::Question);
        QCOMPARE(shown[0].buttons, Prompter::Buttons::YesNo);
    }));
}

void tst_frmdialog::errors()
{
    QVERIFY(withBuilder([this](frmDialog *d) {
        QTest::mouseClick(d->Option2, Qt::LeftButton);
        // Focus is put on another control first, so the check that focus moves to the text box
        // after the error means something.
        d->Command5->setFocus();
        QTest::mouseClick(d->Command1, Qt::LeftButton);  // nothing typed
        QCOMPARE(d->List1->count(), 0);
        QTRY_COMPARE(QApplication::focusWidget(), d->Text1);
        d->Command6->setFocus();
        // Inserting the combo form with an empty list shows an error and leaves the dialog open.
        QTest::mouseClick(d->Command5, Qt::LeftButton);  // combo form, empty list
        QVERIFY(d->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), d->Text1);
        const auto &shown = m_f->s.prompter.shown;
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].text, u"文字列を入力して下さい。"_s);
        QCOMPARE(shown[1].text, u"リストがありません。"_s);
        for (const auto &m : shown) {
            QCOMPARE(m.title, u"エラー"_s);
            QCOMPARE(m.icon, Prompter::Icon::Critical);
            QCOMPARE(m.buttons, Prompter::Buttons::Ok);
        }
        // The dialog stays open after both errors, so it is closed here by hand.
        d->reject();
    }));
    // Neither error touched the document.
    QCOMPARE(m_f->w.Text1->documentText(), u"ab\r\ncd"_s);
}

void tst_frmdialog::insert_data()
{
    // Entries are added in this order; an empty list keeps the text-box form.
    QTest::addColumn<QStringList>("added");   // empty: the text-box form
    QTest::addColumn<bool>("moveSecondUp");
    QTest::addColumn<QString>("block");
    QTest::newRow("text box right after opening") << QStringList{} << false << u"\r\ndialog=TextBox\r\ndata"_s;
    QTest::newRow("combo, one entry") << QStringList{u"X"_s} << false << u"add=X\r\ndialog=combbox\r\ndata"_s;
    QTest::newRow("combo, second moved up, Enter in the text box")
        << QStringList{u"東京"_s, u"大阪"_s} << true << u"add=大阪\r\nadd=東京\r\ndialog=combbox\r\ndata"_s;
}

void tst_frmdialog::insert()
{
    QFETCH(QStringList, added);
    QFETCH(bool, moveSecondUp);
    QFETCH(QString, block);
    QVERIFY(withBuilder([&](frmDialog *d) {
        if (!added.isEmpty()) {
            QTest::mouseClick(d->Option2, Qt::LeftButton);
            for (const QString &text : added)
                add(d, text);
        }
        if (moveSecondUp) {
            choose(d, 1);
            QTest::mouseClick(d->Command3, Qt::LeftButton);
            d->Text1->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), d->Text1);
            // Enter in the text box inserts through the default insert button rather than adding
            // an entry.
            QTest::keyClick(d->Text1, Qt::Key_Return);
        } else {
            QTest::mouseClick(d->Command5, Qt::LeftButton);
        }
        QVERIFY(!d->isVisible());
    }));
    flush();
    // The block is pasted at the caret with a typed line break behind it.
    QCOMPARE(m_f->w.Text1->documentText(), u"ab"_s + block + u"\r\n\r\ncd"_s);
    QCOMPARE(QGuiApplication::clipboard()->text(), block);
    QVERIFY(m_f->w.session()->isModified());
    // A successful insert shows no message.
    QCOMPARE(m_f->s.prompter.shown.size(), 0);
}

void tst_frmdialog::cancelTouchesNothing()
{
    // Both ways of cancelling run in the same test against the same fixture, so the second round
    // also confirms the first changed nothing.
    for (const bool byEscape : {false, true}) {
        QVERIFY(withBuilder([&](frmDialog *d) {
            QTest::mouseClick(d->Option2, Qt::LeftButton);
            add(d, u"東京"_s);
            if (byEscape)
                QTest::keyClick(d, Qt::Key_Escape);
            else
                QTest::mouseClick(d->Command6, Qt::LeftButton);
            QVERIFY(!d->isVisible());
        }));
        flush();
        QCOMPARE(m_f->w.Text1->documentText(), u"ab\r\ncd"_s);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_s);
        // The keys go back to the document.
        QTRY_COMPARE(QApplication::activeWindow(), &m_f->w);
        // Focus returns to the document's editor.
        QCOMPARE(QApplication::focusWidget(), m_f->w.Text1);
    }
}

QTEST_MAIN(tst_frmdialog)
#include "tst_frmdialog.moc"
