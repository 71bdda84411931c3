/*
 * Drives the textin statement builder dialog (frmtextin) from a real main window and checks what
 * it composes and where it ends up. Each test gets a fresh MainWindowFixture whose editor holds
 * "before 注意 after" with the middle word selected. withBuilder opens the dialog from the menu or
 * on a given page, runs the test's steps while it is modal, and returns once it has closed. The
 * tests then compare the editor text, the clipboard and the cursor, or read the dialog's widgets
 * and composeStatement() while it is still open.
 */
#include "app/frmMain.h"
#include "editor/editortext.h"
#include "statements/frmtextin.h"
#include "statements/palettewidgets.h"
#include "support/events.h"
#include "support/modal.h"
#include "support/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Text colour the preview is expected to show on opening, matching the default colour place whose
// word is \cf4.
const QColor LightGreen(0x80, 0xFF, 0x80);

// Makes the exactly matching entry current; if no entry matches, QVERIFY records a failure and
// returns before the current item is touched.
void selectEntry(QListWidget *list, const QString &entry)
{
    const auto found = list->findItems(entry, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    list->setCurrentItem(found[0]);
}

}  // namespace

// Every slot starts from the state init() builds, so no test depends on what an earlier one left
// in the window, the dialog or the selection.
class tst_frmtextin : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void openingWithoutSelection();
    // Each _data function supplies rows to the slot of the same name without the suffix, which
    // runs once per row.
    void statements_data();
    void statements();
    void paletteButtons();
    void paletteByKeyboard();
    void sharedColourAndFontNumber();
    void pagesKeepTheirSettings();
    void previewControlsChangeTheirOwnPart();
    void openingOnAPage_data();
    void openingOnAPage();
    void lineAndLinkPageRules();
    void cancelTouchesNothing();
    void multiLineSelectionIsKeptWhole();
    void pageFourInsertsNothing();
    void onePageAlwaysChosen_data();
    void onePageAlwaysChosen();
    void focusDoesNotChooseAFont();
    void clickOnTheCurrentFontCounts();
    void enterOnAFocusedButtonPressesIt_data();
    void enterOnAFocusedButtonPressesIt();

private:
    // Opens the builder from the menu (page 0) or on a page, runs the steps
    // inside it, and returns once it is closed.
    void withBuilder(int page, const std::function<void(frmtextin *)> &steps);
    // Sends a press and then a release, not a single click, to one palette cell, because the left
    // and right buttons choose colours in different ways.
    void press(frmtextin *b, int index, Qt::MouseButton button);

    // Owns the main window and scripted services; m_w and m_s point into it and are valid only
    // until the next init().
    std::unique_ptr<MainWindowFixture> m_f;
    frmMain *m_w = nullptr;
    ScriptedServices *m_s = nullptr;
};

// The old fixture is destroyed before the new one is made, so two main windows never exist at
// once.
void tst_frmtextin::init()
{
    m_f.reset();
    m_f = std::make_unique<MainWindowFixture>();
    m_w = &m_f->w;
    m_s = &m_f->s;
    QVERIFY(m_f->show());
    // Positions 7 to 9 cover just the two-character word, since "before " is seven characters
    // long.
    m_f->setTextAndSelect(QStringLiteral("before 注意 after"), 7, 9);
}

// Page 0 means opening through the menu action; any other number goes through openTextinOnPage,
// which only opens a dialog for pages 1 to 4.
void tst_frmtextin::withBuilder(int page, const std::function<void(frmtextin *)> &steps)
{
    const bool ran = Modal::run<frmtextin>(
        [&] {
            if (page == 0)
                action(*m_w, "mnuStatementtextin")->trigger();
            else
                m_w->openTextinOnPage(page);
        },
        steps);
    flush();
    // The test fails unless Modal::run returned true; the check comes after flush() so queued
    // events are handled either way.
    QVERIFY(ran);
}

void tst_frmtextin::press(frmtextin *b, int index, Qt::MouseButton button)
{
    QTest::mousePress(b->Label2[index], button);
    QTest::mouseRelease(b->Label2[index], button);
}

// With the cursor at the end there is no selection, so both text fields open empty and every other
// control shows its default.
void tst_frmtextin::openingWithoutSelection()
{
    m_w->Text1->moveCursor(QTextCursor::End);
    withBuilder(0, [](frmtextin *b) {
        QCOMPARE(b->windowTitle(), QStringLiteral("textin関数ダイアログボックス"));
        QVERIFY(b->Text1->text().isEmpty());
        QVERIFY(b->Text3->text().isEmpty());
        QVERIFY(b->Option1->isChecked());
        // Picture2 is the page 1 widget, as openingOnAPage's rows show.
        QCOMPARE(b->pages->currentWidget(), b->Picture2);
        QCOMPARE(b->Label3->text(), QStringLiteral("Aaあぁアァ亜阿字"));
        QCOMPARE(b->Label3->font().family(), QStringLiteral("ＭＳ Ｐ明朝"));
        QCOMPARE(b->Label3->font().pointSize(), 11);
        QVERIFY(!b->Label3->font().bold() && !b->Label3->font().italic() && !b->Label3->font().underline());
        QCOMPARE(b->Label3->palette().color(QPalette::WindowText), LightGreen);
        QVERIFY(b->Label3->alignment() & Qt::AlignLeft);
        // Both size lists start on 11, but page 3's font list has no current item yet.
        QCOMPARE(b->List1->currentItem()->text(), QStringLiteral("11"));
        QCOMPARE(b->List4->currentItem()->text(), QStringLiteral("11"));
        QVERIFY(!b->List3->currentItem());
        QVERIFY(b->Check6->isChecked());
        // The taller window holds the preview.
        QVERIFY(b->rect().contains(b->Label3->geometry()));
        // Both arrows start over Label2[30], the default chosen colour.
        QCOMPARE(b->Label2[16]->x(), b->Label2[30]->x());
        QCOMPARE(b->Label2[17]->x(), b->Label2[30]->x());
    });
}

// steps is a space-separated list of tokens that statements() turns into clicks; text goes into
// both text fields before Return accepts.
void tst_frmtextin::statements_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("statement");
    // Worked defaults: size 11 gives \fs22 because the point size is doubled, place 4 gives \cf4
    // and the default font gives \f2.
    QTest::newRow("defaults, empty text") << "" << "" << "textin={\\fs22\\cf4\\f2\\ql }";
    QTest::newRow("defaults with text") << "" << "注意" << "textin={\\fs22\\cf4\\f2\\ql 注意}";
    QTest::newRow("text written unescaped") << "" << "{a}\\b" << "textin={\\fs22\\cf4\\f2\\ql {a}\\b}";
    // Worked: size14 doubles to \fs28, cell28 is place 6 and gives \cf6, and list row 7 gives \f8.
    QTest::newRow("all styles, place 6, 14, Arial, centre")
        << "bold italic underline cell28 size14 font7 centre" << "Warning"
        << "textin={\\b\\i\\ul\\fs28\\cf6\\f8\\qc Warning}";
    QTest::newRow("smallest size") << "size8" << "x" << "textin={\\fs16\\cf4\\f2\\ql x}";
    QTest::newRow("largest size, right") << "size72 right" << "x" << "textin={\\fs144\\cf4\\f2\\qr x}";
    // Label2[17] is the no-colour arrow, so the colour word is left out entirely.
    QTest::newRow("arrow pressed: no colour word") << "cell17" << "x" << "textin={\\fs22\\f2\\ql x}";
    QTest::newRow("line defaults") << "page2" << "" << "textin=\\pard\\brdrt\\brdrs\\par\\pard";
    QTest::newRow("bottom double line") << "page2 option4 option10" << "" << "textin=\\pard\\brdrb\\brdrdb\\par\\pard";
    QTest::newRow("box") << "page2 option7" << "" << "textin=\\pard\\box\\brdrsh \\par\\pard";
    // Clicking the top line after the box drops \box but keeps the shadow border word \brdrsh.
    QTest::newRow("box then top") << "page2 option7 option3" << "" << "textin=\\pard\\brdrt\\brdrsh\\par\\pard";
    QTest::newRow("link defaults") << "page3" << "詳細"
        << "textin={\\uldb\\cf4\\fs22\\ql 詳細}{\\v* !JumpID(ここにコンテキストＩＤを入力して下さい)}";
    QTest::newRow("pop-up, bold, no underline, place 2, 9, centre")
        << "page3 option14 check4 check6 cell1 list4:9 option20" << "用語"
        << "textin={\\ul\\b\\cf2\\fs18\\qc 用語}{\\v%!PopupID(ここにコンテキストＩＤを入力して下さい)}";
    QTest::newRow("button jump") << "page3 option16 check4 cell5" << "戻る"
        << "textin=\\{{}Button 戻る,JumpID(ここにヘルプコンテキストＩＤを入力して下さい)\\";
    QTest::newRow("button pop-up") << "page3 option14 option16" << "戻る"
        << "textin=\\{{}Button 戻る,PopupID(ここにヘルプコンテキストＩＤを入力して下さい)\\";
    // Page 3's font list leaves the link statement unchanged: it carries no \f word.
    QTest::newRow("link font changes nothing") << "page3 list3:7" << ""
        << "textin={\\uldb\\cf4\\fs22\\ql }{\\v* !JumpID(ここにコンテキストＩＤを入力して下さい)}";
}

// The builder replaces the selection with the statement, copies it to the clipboard and puts the
// cursor just after it.
void tst_frmtextin::statements()
{
    QFETCH(QString, steps);
    QFETCH(QString, text);
    QFETCH(QString, statement);
    withBuilder(0, [&](frmtextin *b) {
        // Generic option and check tokens are resolved by object name, so a row's numbers must
        // match widget names such as Option14 or Check4.
        for (QString step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step == "bold") b->Check1->click();
            else if (step == "italic") b->Check2->click();
            else if (step == "underline") b->Check3->click();
            else if (step == "centre") b->Option19->click();
            else if (step == "right") b->Option18->click();
            else if (step.startsWith("size")) selectEntry(b->List1, step.mid(4));
            else if (step.startsWith("font")) b->List2->setCurrentRow(step.mid(4).toInt());
            else if (step.startsWith("cell")) press(b, step.mid(4).toInt(), Qt::LeftButton);
            else if (step == "page2") b->Option2->click();
            else if (step == "page3") b->Option12->click();
            else if (step.startsWith("option")) b->findChild<QRadioButton *>("Option" + step.mid(6))->click();
            else if (step.startsWith("check")) b->findChild<QCheckBox *>("Check" + step.mid(5))->click();
            else if (step.startsWith("list4:")) selectEntry(b->List4, step.mid(6));
            else if (step.startsWith("list3:")) b->List3->setCurrentRow(step.mid(6).toInt());
            else QFAIL(qPrintable("unknown step " + step));
        }
        b->Text1->setText(text);
        // Both fields get the same text, so whichever page is chosen reads it.
        b->Text3->setText(text);
        QTest::keyClick(b, Qt::Key_Return);
    });
    QCOMPARE(m_w->Text1->documentText(), "before " + statement + " after");
    QCOMPARE(QGuiApplication::clipboard()->text(), statement);
    // Position 7 is the selection start, so the cursor lands after the inserted statement.
    QCOMPARE(m_w->Text1->textCursor().position(), 7 + statement.size());
}

// Right and left buttons both choose a colour, but only the left one moves the arrows; the arrow
// cell means no colour.
void tst_frmtextin::paletteButtons()
{
    withBuilder(0, [this](frmtextin *b) {
        // Records the arrows' place before the right click so it can be shown unchanged.
        const int arrowX = b->Label2[17]->x();
        // Right button: colour chosen, arrows stay.
        press(b, 28, Qt::RightButton);
        QCOMPARE(b->Label2[17]->x(), arrowX);
        QCOMPARE(b->Label3->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(b->composeStatement().contains(QStringLiteral("\\cf6")));
        // Left button: both arrows over the cell.
        press(b, 24, Qt::LeftButton);
        QCOMPARE(b->Label2[17]->x(), b->Label2[24]->x());
        QCOMPARE(b->Label2[16]->x(), b->Label2[24]->x());
        QVERIFY(b->composeStatement().contains(QStringLiteral("\\cf10")));
        // The arrow: arrows stay, button-face colour, no colour word.
        press(b, 17, Qt::LeftButton);
        QCOMPARE(b->Label2[17]->x(), b->Label2[24]->x());
        // Choosing no colour shows the preview in the arrow's own background colour.
        QCOMPARE(b->Label3->palette().color(QPalette::WindowText), b->Label2[17]->palette().color(QPalette::Window));
        QVERIFY(!b->composeStatement().contains(QStringLiteral("\\cf")));
    });
}

// Covers the palette as a single tab stop and its arrow, Home, End, Space and Return keys.
void tst_frmtextin::paletteByKeyboard()
{
    withBuilder(0, [](frmtextin *b) {
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            // Keys go to whatever widget has the focus right now, just as real typing would.
            QTest::keyClick(QApplication::focusWidget(), k, m);
        };
        // Null whenever the focus is outside the palette labels.
        const auto focused = [] { return qobject_cast<PaletteLabel *>(QApplication::focusWidget()); };
        // Tab enters the palette (after the buttons) on the chosen colour,
        // place 4; the other cells are no stops of their own.
        b->Command2->setFocus();
        // Polls, because the focus may arrive only once the dialog window is active.
        QTRY_COMPARE(QApplication::focusWidget(), b->Command2);
        key(Qt::Key_Tab);
        QCOMPARE(focused(), b->Label2[30]);
        QVERIFY(b->Label2[30]->isChosen());
        // The arrow keys move the focus along the places, not the choice.
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        // Right lowers the label index, so two presses from 30 reach 28.
        QCOMPARE(focused(), b->Label2[28]);
        // Moving the focus leaves the choice alone: the statement still holds \cf4.
        QVERIFY(b->composeStatement().contains(u"\\cf4"));
        key(Qt::Key_Left);
        QCOMPARE(focused(), b->Label2[29]);
        // Leaving and coming back lands on the chosen colour again.
        key(Qt::Key_Tab);
        QVERIFY(!focused());
        key(Qt::Key_Tab, Qt::ShiftModifier);
        // Shift+Tab comes back to the chosen cell 30, not to 29, where the focus left.
        QCOMPARE(focused(), b->Label2[30]);
        // Space picks as a left click does: the arrows move over place 6,
        // and that cell is the chosen one on both palettes.
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        key(Qt::Key_Space);
        QVERIFY(b->composeStatement().contains(u"\\cf6"));
        QCOMPARE(b->Label2[17]->x(), b->Label2[28]->x());
        QCOMPARE(b->Label3->palette().color(QPalette::WindowText), QColor(Qt::red));
        // Exactly two labels are chosen: 28 on this palette and 5, which is place 6 on page 3's
        // palette.
        for (int label = 0; label < Textin::LabelCount; ++label)
            QCOMPARE(b->Label2[label]->isChosen(), label == 28 || label == 5);
        // End reaches the arrow, "no colour"; Enter picks it and leaves the
        // window open.
        key(Qt::Key_End);
        QCOMPARE(focused(), b->Label2[17]);
        QCOMPARE(focused()->accessibleName(), u"色を指定しない");
        // Return on a palette cell picks it instead of accepting the dialog.
        key(Qt::Key_Return);
        QVERIFY(b->isVisible());
        QVERIFY(!b->composeStatement().contains(u"\\cf"));
        // Both arrows, 16 and 17, count as chosen once no colour is picked.
        QVERIFY(b->Label2[17]->isChosen() && b->Label2[16]->isChosen() && !b->Label2[28]->isChosen());
        // The ends stop the arrow keys.
        key(Qt::Key_Right);
        QCOMPARE(focused(), b->Label2[17]);
        key(Qt::Key_Home);
        key(Qt::Key_Left);
        // Home goes to the far end, index 33, where Left has nowhere further to go.
        QCOMPARE(focused(), b->Label2[33]);
        // Closes the dialog so that withBuilder can return.
        b->reject();
    });
}

// The colour and the font number are shared by pages 1 and 3, but each page's list keeps its own
// entry.
void tst_frmtextin::sharedColourAndFontNumber()
{
    withBuilder(0, [this](frmtextin *b) {
        b->Option12->click();
        press(b, 5, Qt::LeftButton);  // place 6 on page 3
        b->List3->setCurrentRow(7);   // Arial
        QCOMPARE(b->Label3->font().family(), QStringLiteral("Arial"));
        b->Option1->click();
        QCOMPARE(b->Label2[17]->x(), b->Label2[28]->x());
        QCOMPARE(b->List2->currentItem()->text(), QStringLiteral("ＭＳ Ｐ明朝"));
        QCOMPARE(b->Label3->font().family(), QStringLiteral("ＭＳ Ｐ明朝"));
        // Page 1 still shows its own font, yet the statement carries \f8 from page 3's pick and
        // \cf6 from page 3's cell 5.
        QCOMPARE(b->composeStatement(), QStringLiteral("textin={\\fs22\\cf6\\f8\\ql 注意}"));
    });
}

// Style check boxes and alignment belong to their page; switching pages swaps the preview to that
// page's settings.
void tst_frmtextin::pagesKeepTheirSettings()
{
    withBuilder(0, [](frmtextin *b) {
        b->Check1->click();
        b->Option18->click();
        QVERIFY(b->Label3->font().bold());
        b->Option12->click();
        // Page 3's preview starts underlined and left-aligned, whatever page 1 had.
        QVERIFY(!b->Label3->font().bold());
        QVERIFY(b->Label3->font().underline());
        QVERIFY(b->Label3->alignment() & Qt::AlignLeft);
        b->Check5->click();
        QVERIFY(b->Label3->font().italic());
        b->Option2->click();
        // Passing through page 2 and back restores page 1's bold and right alignment, without page
        // 3's italic.
        b->Option1->click();
        QVERIFY(b->Label3->font().bold());
        QVERIFY(!b->Label3->font().italic());
        QVERIFY(b->Label3->alignment() & Qt::AlignRight);
        QVERIFY(b->Check1->isChecked());
        QVERIFY(b->Check5->isChecked());
    });
}

// Opening straight on page 3, each control changes only its own part of the preview font.
void tst_frmtextin::previewControlsChangeTheirOwnPart()
{
    withBuilder(3, [](frmtextin *b) {
        b->List3->setCurrentRow(7);  // Arial
        selectEntry(b->List4, QStringLiteral("14"));
        b->Check4->click();
        // Check6 starts checked, so this click turns the underline off.
        b->Check6->click();
        QCOMPARE(b->Label3->font().family(), QStringLiteral("Arial"));
        QCOMPARE(b->Label3->font().pointSize(), 14);
        QVERIFY(b->Label3->font().bold() && !b->Label3->font().italic() && !b->Label3->font().underline());
        b->Check4->click();
        b->Check5->click();
        QVERIFY(!b->Label3->font().bold() && b->Label3->font().italic());
        QCOMPARE(b->Label3->font().family(), QStringLiteral("Arial"));
        QCOMPARE(b->Label3->font().pointSize(), 14);
    });
}

// Pages 2 and 4 use the short window, which leaves out the preview label.
void tst_frmtextin::openingOnAPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("previewShown");
    QTest::newRow("page 1") << 1 << "Picture2" << true;
    QTest::newRow("page 2: short window") << 2 << "Picture1" << false;
    QTest::newRow("page 3: preview from page 3") << 3 << "Picture3" << true;
    QTest::newRow("page 4: short window") << 4 << "Picture4" << false;
}

void tst_frmtextin::openingOnAPage()
{
    QFETCH(int, page);
    QFETCH(QString, picture);
    QFETCH(bool, previewShown);
    withBuilder(page, [&](frmtextin *b) {
        QCOMPARE(b->pages->currentWidget()->objectName(), picture);
        QVERIFY(b->Text1->text().isEmpty());
        QVERIFY(b->Text3->text().isEmpty());
        QCOMPARE(b->rect().contains(b->Label3->geometry()), previewShown);
        QCOMPARE(b->height(), previewShown ? (3870 - 330) / 15 : (3165 - 330) / 15);
        // Only page 3's preview opens underlined.
        QCOMPARE(b->Label3->font().underline(), page == 3);
    });
    // No builder for a number without a page.
    m_w->openTextinOnPage(5);
    // Page 5 opens no dialog, so no modal widget is active.
    QVERIFY(!QApplication::activeModalWidget());
}

// Page 2: the box disables options 8 to 10 and forces Option11; a line choice enables them again.
// Page 3: Option16 disables the style frame and check boxes but not the lists or alignment.
void tst_frmtextin::lineAndLinkPageRules()
{
    withBuilder(0, [](frmtextin *b) {
        b->Option2->click();
        b->Option7->click();
        QVERIFY(!b->Option8->isEnabled() && !b->Option9->isEnabled() && !b->Option10->isEnabled());
        QVERIFY(b->Option11->isChecked());
        b->Option3->click();
        QVERIFY(b->Option8->isEnabled() && b->Option9->isEnabled() && b->Option10->isEnabled());
        QVERIFY(b->Option11->isChecked());

        b->Option12->click();
        b->Check4->click();
        b->Option16->click();
        QVERIFY(!b->Frame5->isEnabled() && !b->Check4->isEnabled() && !b->Check5->isEnabled() && !b->Check6->isEnabled());
        QVERIFY(b->List4->isEnabled() && b->List3->isEnabled() && b->Option22->isEnabled() && b->Option13->isEnabled());
        b->Option15->click();
        QVERIFY(b->Frame5->isEnabled() && b->Check4->isEnabled());
        // Check4's earlier state survives being disabled and enabled again.
        QVERIFY(b->Check4->isChecked());
    });
}

// Escape and the Cancel button (Command2) both leave the editor text and the clipboard as they
// were.
void tst_frmtextin::cancelTouchesNothing()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("keep"));
    withBuilder(0, [](frmtextin *b) {
        b->Text1->setText(QStringLiteral("x"));
        QTest::keyClick(b, Qt::Key_Escape);
    });
    QCOMPARE(m_w->Text1->documentText(), QStringLiteral("before 注意 after"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("keep"));
    withBuilder(0, [](frmtextin *b) { b->Command2->click(); });
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("keep"));
    QCOMPARE(m_w->Panels[1]->text(), QStringLiteral("変更あり"));  // set by the test's own text
}

// Editor positions count each line break once: 1 to 10 covers "ne", a break, "two", a break and
// "th".
void tst_frmtextin::multiLineSelectionIsKeptWhole()
{
    m_w->Text1->setDocumentText(QStringLiteral("one\r\ntwo\r\nthree"));
    QTextCursor c = m_w->Text1->textCursor();
    c.setPosition(1);
    c.setPosition(10, QTextCursor::KeepAnchor);  // "ne", "two", "th"
    m_w->Text1->setTextCursor(c);
    QString shown;
    withBuilder(0, [&](frmtextin *b) {
        shown = b->Text1->text();
        b->Command1->click();
    });
    // The text field shows bare line feeds, while the inserted statement gets \r\n back.
    QCOMPARE(shown, QStringLiteral("ne\ntwo\nth"));
    QCOMPARE(m_w->Text1->documentText(),
             QStringLiteral("otextin={\\fs22\\cf4\\f2\\ql ne\r\ntwo\r\nth}ree"));
}

// OK on page 4 empties the clipboard, and pasting an empty clipboard leaves the selection in
// place.
void tst_frmtextin::pageFourInsertsNothing()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("lost"));
    withBuilder(4, [](frmtextin *b) { b->Command1->click(); });
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    // An empty paste reaches nothing: the selection stays.
    QCOMPARE(m_w->Text1->documentText(), QStringLiteral("before 注意 after"));
}

// Activating the option that is already checked must not uncheck it and leave no page chosen.
void tst_frmtextin::onePageAlwaysChosen_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click the chosen option") << "click";
    QTest::newRow("its access key") << "alt+t";
    QTest::newRow("space on it") << "space";
}

void tst_frmtextin::onePageAlwaysChosen()
{
    QFETCH(QString, how);
    // The cursor sits at the end with nothing selected, so the statement is appended after "abc".
    m_f->setTextAndSelect(QStringLiteral("abc"), 3, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("KEEP9"));
    withBuilder(0, [&](frmtextin *b) {
        QTRY_COMPARE(QApplication::focusWidget(), b->Option1);
        if (how == QLatin1String("click"))
            QTest::mouseClick(b->Option1, Qt::LeftButton);
        else if (how == QLatin1String("alt+t"))
            QTest::keyClick(b, Qt::Key_T, Qt::AltModifier);
        else
            QTest::keyClick(b->Option1, Qt::Key_Space);
        QVERIFY(b->Option1->isChecked());
        QCOMPARE(b->pages->currentWidget(), b->Picture2);
        // Return on the radio button accepts the dialog with the default statement.
        QTest::keyClick(b->Option1, Qt::Key_Return);
    });
    QCOMPARE(m_w->Text1->documentText(), QStringLiteral("abctextin={\\fs22\\cf4\\f2\\ql }"));
}

// Moving the focus into page 3's font list must not select an entry or change the font number from
// 2.
void tst_frmtextin::focusDoesNotChooseAFont()
{
    m_f->setTextAndSelect(QString(), 0, 0);
    withBuilder(3, [](frmtextin *b) {
        QTRY_VERIFY(b->isActiveWindow() && b->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(!b->List3->currentItem() || !b->List3->currentItem()->isSelected());
        // Tab through the page until the font list has the focus.
        for (int i = 0; i < 40 && QApplication::focusWidget() != b->List3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), b->List3);
        QCOMPARE(b->fontNumber(), 2);
        QVERIFY(b->List3->selectedItems().isEmpty());
        b->Option1->click();
        b->Command1->click();
    });
    QCOMPARE(m_w->Text1->documentText(), QStringLiteral("textin={\\fs22\\cf4\\f2\\ql }"));
}

// A click counts even on the entry that is already current, so page 1's list can take the font
// number back from page 3.
void tst_frmtextin::clickOnTheCurrentFontCounts()
{
    m_f->setTextAndSelect(QString(), 0, 0);
    withBuilder(3, [](frmtextin *b) {
        // Arial on page 3's list: font number 8.
        QListWidgetItem *arial = b->List3->item(7);
        QTest::mouseClick(b->List3->viewport(), Qt::LeftButton, {}, b->List3->visualItemRect(arial).center());
        // Row 7 of page 3's list gives font number 8, one above the row index.
        QCOMPARE(b->fontNumber(), 8);
        // Page 1's list still shows its own entry; clicking it counts again.
        b->Option1->click();
        QListWidgetItem *current = b->List2->currentItem();
        QCOMPARE(current->text(), QStringLiteral("ＭＳ Ｐ明朝"));
        QTest::mouseClick(b->List2->viewport(), Qt::LeftButton, {}, b->List2->visualItemRect(current).center());
        QCOMPARE(b->fontNumber(), 2);
        b->Command1->click();
    });
    QCOMPARE(m_w->Text1->documentText(), QStringLiteral("textin={\\fs22\\cf4\\f2\\ql }"));
}

// Each row names the page, the button to focus and the dialog that button should open, or nothing
// for Cancel.
void tst_frmtextin::enterOnAFocusedButtonPressesIt_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("next");
    QTest::newRow("cancel") << 1 << "Command2" << "";
    QTest::newRow("indent") << 4 << "Command3(0)" << "frmIndent";
    QTest::newRow("line spacing") << 4 << "Command3(1)" << "frmLineinterval";
    QTest::newRow("format") << 4 << "Command3(2)" << "frmFormat";
}

void tst_frmtextin::enterOnAFocusedButtonPressesIt()
{
    QFETCH(int, page);
    QFETCH(QString, button);
    QFETCH(QString, next);
    m_f->setTextAndSelect(QStringLiteral("abc"), 3, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("KEEP9"));
    QString opened;
    if (!next.isEmpty())
        Modal::onNext<QDialog>([&opened](QDialog *d) { opened = d->objectName(); }, nullptr, next);
    withBuilder(page, [&](frmtextin *b) {
        auto *target = b->findChild<QPushButton *>(button);
        QVERIFY(target);
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        // Return on the focused button presses that button instead of the default one, so nothing
        // is inserted and the clipboard is kept.
        QTest::keyClick(target, Qt::Key_Return);
    });
    flush();
    QCOMPARE(opened, next);
    QCOMPARE(m_w->Text1->documentText(), QStringLiteral("abc"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("KEEP9"));
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_frmtextin)
#include "tst_frmtextin.moc"
