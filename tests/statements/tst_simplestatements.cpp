/*
 * Tests statement menu items that write text into the editor: a fixed word, a word with a number
 * chosen in a small dialog, a comment taken from an input prompt, and a file path from an open
 * dialog. init gives every test a fresh main window holding "ab[x]cd" with "[x]" selected. Each
 * expected text therefore shows whether the selection was replaced, kept or removed. Data rows set
 * the uppercase-input toggle, the queued prompt or file answer, or the dialog's choice, then
 * trigger the action and compare the whole document.
 */
#include "app/frmMain.h"
#include "editor/editortext.h"
#include "statements/frmmenubmp.h"
#include "support/events.h"
#include "support/modal.h"
#include "support/windows.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Returns every entry's text in index order, so comparing the list also checks both the order and
// the count.
QStringList items(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

}  // namespace

class tst_simplestatements : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void statementWords_data();
    void statementWords();
    void numberDialog_data();
    void numberDialog();
    void comment_data();
    void comment();
    void fileSelect_data();
    void fileSelect();

private:
    std::unique_ptr<MainWindowFixture> m_f;
    frmMain *m_w = nullptr;
    ScriptedServices *m_s = nullptr;
};

void tst_simplestatements::init()
{
    // The old fixture goes before the new one is made, so two main windows never exist at once.
    m_f.reset();
    m_f = std::make_unique<MainWindowFixture>();
    // These raw pointers point into the fixture and stay valid only until the next init replaces
    // it.
    m_w = &m_f->w;
    m_s = &m_f->s;
    QVERIFY(m_f->show());
    // Insert in the middle of a line, replacing a selection.
    m_f->setTextAndSelect(QStringLiteral("ab[x]cd"), 2, 5);
}

void tst_simplestatements::statementWords_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("uppercase");
    QTest::addColumn<QString>("word");
    // The mnuEditBigSize check state decides the case of the written word, as the two enter rows
    // show.
    QTest::newRow("enter is typed in capitals and lowered") << "mnuStatementEnter" << false << "enter";
    QTest::newRow("enter with uppercase input") << "mnuStatementEnter" << true << "ENTER";
    QTest::newRow("nowpc") << "mnuStatementnowpc" << false << "nowpc";
    QTest::newRow("nowpt") << "mnuStatementnowpt" << false << "nowpt";
    QTest::newRow("nowpk") << "mnuStatementnowpk" << false << "nowpk";
    QTest::newRow("nowpa") << "mnuStatementnowpa" << false << "nowpa";
    QTest::newRow("nowpb") << "mnuStatementnowpb" << false << "nowpb";
    QTest::newRow("seltext") << "mnuStatementseltext" << false << "seltext";
    QTest::newRow("seltextline") << "mnuStatementseltextline" << false << "seltextline";
}

void tst_simplestatements::statementWords()
{
    QFETCH(QString, action);
    QFETCH(bool, uppercase);
    QFETCH(QString, word);
    ::action(*m_w, "mnuEditBigSize")->setChecked(uppercase);
    m_w->findChild<QAction *>(action)->trigger();
    flush();
    QCOMPARE(m_w->Text1->documentText(), "ab" + word + "cd");
    // The caret ends just after the word: for nowpc, 2 + 5 = 7, right before "cd".
    QCOMPARE(m_w->Text1->textCursor().position(), 2 + word.size());
}

void tst_simplestatements::numberDialog_data()
{
    QTest::addColumn<bool>("word");
    QTest::addColumn<int>("pick");      // -1: keep the first item
    QTest::addColumn<bool>("insert");
    QTest::addColumn<QString>("result");
    // menubmp lists 1 to 9, so index 2 is "3"; word lists 0 to 9, so index 9 is "9".
    QTest::newRow("menubmp, third number") << false << 2 << true << "abmenubmp=3cd";
    QTest::newRow("menubmp, first on Enter") << false << -1 << true << "abmenubmp=1cd";
    QTest::newRow("word shows 0 first") << true << -1 << true << "abword=0cd";
    QTest::newRow("word, nine") << true << 9 << true << "abword=9cd";
    QTest::newRow("cancel types nothing") << false << 4 << false << "ab[x]cd";
}

void tst_simplestatements::numberDialog()
{
    QFETCH(bool, word);
    QFETCH(int, pick);
    QFETCH(bool, insert);
    QFETCH(QString, result);
    QString caption;
    QStringList listed;
    const bool ran = Modal::run<frmmenubmp>(
        [&] { (word ? action(*m_w, "mnuStatementword") : action(*m_w, "mnuStatementmenubmp"))->trigger(); },
        [&](frmmenubmp *dialog) {
        caption = dialog->windowTitle();
        listed = items(dialog->Combo1);
        QCOMPARE(dialog->Combo1->currentIndex(), 0);
        QCOMPARE(dialog->Label1->text(), QStringLiteral("数値を指定して下さい。"));
        QCOMPARE(dialog->Command1->text(), QStringLiteral("挿入(&I)"));
        QCOMPARE(dialog->Command2->text(), QStringLiteral("キャンセル(&C)"));
        if (pick >= 0)
            dialog->Combo1->setCurrentIndex(pick);
        // There are three ways out: Escape cancels, Return accepts the current first item, and a
        // click on Command1 inserts the picked one.
        if (!insert)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (pick < 0)
            QTest::keyClick(dialog, Qt::Key_Return);
        else
            dialog->Command1->click();
    });
    QVERIFY(ran);
    flush();
    // The caption and list were captured while the dialog was shown and are checked here, after it
    // has gone.
    QCOMPARE(caption, word ? QStringLiteral("word") : QStringLiteral("menubmp"));
    QStringList expected;
    // The expected list starts at 0 for word and at 1 for menubmp, giving ten and nine entries.
    for (int n = word ? 0 : 1; n <= 9; ++n)
        expected << QString::number(n);
    QCOMPARE(listed, expected);
    QCOMPARE(m_w->Text1->documentText(), result);
}

void tst_simplestatements::comment_data()
{
    QTest::addColumn<bool>("uppercase");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("result");
    QTest::newRow("braces and signs arrive as typed")
        << false << "a {b} c/d-e ^+%~(f)" << "ab'a {b} c/d-e ^+%~(f)cd";
    QTest::newRow("capitals lowered") << false << "Note" << "ab'notecd";
    QTest::newRow("capitals kept with uppercase input") << true << "Note" << "ab'Notecd";
    QTest::newRow("japanese") << false << "作成者：山田" << "ab'作成者：山田cd";
    QTest::newRow("empty answer or cancel: nothing") << false << "" << "ab[x]cd";
}

void tst_simplestatements::comment()
{
    QFETCH(bool, uppercase);
    QFETCH(QString, answer);
    QFETCH(QString, result);
    ::action(*m_w, "mnuEditBigSize")->setChecked(uppercase);
    // The queued answer is returned by the next input prompt instead of a real one.
    m_s->prompter.inputAnswers.enqueue(answer);
    action(*m_w, "mnuStatementComments")->trigger();
    flush();
    QCOMPARE(m_s->prompter.inputsShown.size(), 1);
    QCOMPARE(m_s->prompter.inputsShown[0].first, QStringLiteral("挿入するコメントを入力して下さい。"));
    QCOMPARE(m_s->prompter.inputsShown[0].second, QStringLiteral("'関数"));
    QCOMPARE(m_w->Text1->documentText(), result);
}

void tst_simplestatements::fileSelect_data()
{
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("result");
    // A chosen path replaces the selection and keeps its capitals. Cancelling removes a selection,
    // which counts as a change, but without one it leaves the text unmodified.
    QTest::newRow("path replaces the selection, capitals kept") << true << false << "ab/Data/Run.EXEcd";
    QTest::newRow("path at the caret") << false << false << "ab/Data/Run.EXE[x]cd";
    QTest::newRow("cancel removes the selection") << true << true << "abcd";
    QTest::newRow("cancel without selection changes nothing") << false << true << "ab[x]cd";
}

void tst_simplestatements::fileSelect()
{
    QFETCH(bool, selection);
    QFETCH(bool, cancel);
    QFETCH(QString, result);
    // Moving the caret to 2 drops the selection, so the path goes in before "[x]".
    if (!selection) {
        QTextCursor c = m_w->Text1->textCursor();
        c.setPosition(2);
        m_w->Text1->setTextCursor(c);
    }
    m_w->session()->enterCommandMode();
    // Cleared so that the status panel reflects only what the file step did.
    m_w->session()->setModified(false);
    if (!cancel)
        m_s->fileDialogs.openAnswers.enqueue(QStringLiteral("/Data/Run.EXE"));
    action(*m_w, "mnuFileSelect")->trigger();
    flush();
    QCOMPARE(m_s->fileDialogs.opened.size(), 1);
    QCOMPARE(m_s->fileDialogs.opened[0].title, QStringLiteral("ファイルの指定"));
    QCOMPARE(m_s->fileDialogs.opened[0].filter, QStringLiteral("すべてのファイル(*.*)|*.*"));
    QCOMPARE(m_w->Text1->documentText(), result);
    // Panels[1] shows its first text only when cancel met no selection; every other row changed
    // the document.
    QCOMPARE(m_w->Panels[1]->text(), cancel && !selection ? QStringLiteral("変更なし") : QStringLiteral("変更あり"));
}

QTEST_MAIN(tst_simplestatements)
#include "tst_simplestatements.moc"
