/*
 * Exercises the format, indent and line-spacing statement dialogs by driving their controls with
 * mouse and key events as a person would. init() builds a fresh EditorHost for every test, holding
 * "ab[x]cd\r\nzz" with "[x]" selected and "before" on the clipboard. run() opens a dialog with
 * exec() the way its opener does and performs the gestures from inside its modal loop; the insert
 * tests then expect a three-line statement in place of the selection and on the clipboard, and the
 * cancel tests expect nothing to change. Gesture lists travel through QTest data columns as Steps
 * closures. The remaining tests show a dialog without exec() to check the palette arrow, the
 * indent bar's direction, captions, window geometry and control names.
 */
#include "editor/editortext.h"
#include "platform/japanese.h"
#include "statements/frmFormat.h"
#include "statements/frmIndent.h"
#include "statements/frmLineinterval.h"
#include "statements/palettewidgets.h"
#include "support/events.h"
#include "support/modal.h"
#include "support/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using Steps = std::function<void(QDialog *)>;

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

// Builds the expected block: the opening line, a line holding the literal seltext, then the
// closing line, joined by CRLF; for example "textin=\\li0 " and "textin=\\par\\pard" give a block
// of three lines.
QString statement(const QString &first, const QString &last)
{
    return first + QStringLiteral("\r\nseltext\r\n") + last;
}

// Where the style draws a part of the bar, for clicks and drags as a person
// makes them.
QRect barPart(const QScrollBar *bar, QStyle::SubControl part)
{
    // Copies the bar's current state into a style option so subControlRect places the thumb,
    // arrows and trough where this bar actually paints them at its present value.
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    // Passing invertedAppearance matters for a bar drawn reversed: without it the thumb rect would
    // mirror the one on screen and clicks beside it would land on the wrong side.
    opt.upsideDown = bar->invertedAppearance();
    opt.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
}

void clickItem(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    // Scrolls first, because visualItemRect of a row outside the viewport lies outside it and the
    // click would miss.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Press and release go to the label's centre; the formatPalette rows show that the button decides
// whether the arrow moves as well as the colour.
void clickPalette(frmFormat *d, int index, Qt::MouseButton button)
{
    QTest::mousePress(d->Label2[index], button);
    QTest::mouseRelease(d->Label2[index], button);
}

// Every kind other than "format" and "indent" opens the line-spacing dialog, so the data rows use
// "line" but any unknown word would do the same.
std::unique_ptr<QDialog> makeDialog(const QString &kind, QWidget *owner, EditorText *editor)
{
    if (kind == QLatin1String("format"))
        return std::make_unique<frmFormat>(owner, editor);
    if (kind == QLatin1String("indent"))
        return std::make_unique<frmIndent>(owner, editor);
    return std::make_unique<frmLineinterval>(owner, editor);
}

QPushButton *button(QDialog *d, int index)
{
    // Looks the button up by object name: "Command1(0)" is the insert button and "Command1(1)" the
    // cancel button, as controls() checks by caption. A missing name yields null.
    return d->findChild<QPushButton *>(QStringLiteral("Command1(%1)").arg(index));
}

// These casts return null if a Steps closure is given a dialog of another kind, so each row's
// steps must match its kind.
frmFormat *format(QDialog *d) { return qobject_cast<frmFormat *>(d); }
frmIndent *indent(QDialog *d) { return qobject_cast<frmIndent *>(d); }
frmLineinterval *lineinterval(QDialog *d) { return qobject_cast<frmLineinterval *>(d); }

// The caption the indent label is expected to show for a value in twips.
QString indentCaption(int value) { return QStringLiteral("インデント幅：%1twip").arg(value); }

}  // namespace

// Registers Steps so it can serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Steps)

class tst_formatdialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void insertDelivers_data();
    void insertDelivers();
    void insertKeepsAPictureOnTheClipboard_data();
    void insertKeepsAPictureOnTheClipboard();
    void cancelLeavesEverything_data();
    void cancelLeavesEverything();
    void formatPalette_data();
    void formatPalette();
    void indentSideKeepsTheValue();
    void indentBarDirection_data();
    void indentBarDirection();
    void lineSpacingCaptionFollowsTheBar();
    void windows_data();
    void windows();
    void controls_data();
    void controls();

private:
    // Opens the dialog modally as its opener does, runs the steps inside
    // it, then presses how ("insert", "enter", "cancel" or "escape").
    int run(const QString &kind, const Steps &steps, const QString &how);

    // Rebuilt by init() before each test; m_owner and m_editor point into it and are valid only
    // until the next init().
    std::unique_ptr<EditorHost> m_host;
    QWidget *m_owner = nullptr;
    EditorText *m_editor = nullptr;
};

void tst_formatdialogs::initTestCase()
{
    // The fonts the program runs with, so the caption checks measure them.
    installFontSubstitutions();
    applyJapaneseUiFont();
}

void tst_formatdialogs::init()
{
    // Destroys the previous test's host before building the next one, so only one host window
    // exists at a time.
    m_host.reset();
    m_host = std::make_unique<EditorHost>();
    m_owner = &m_host->window;
    m_editor = m_host->editor;
    QVERIFY(m_host->show());
    // Two lines, the selection "[x]" in the middle of the first.
    m_host->setTextAndSelect(QStringLiteral("ab[x]cd\r\nzz"), 2, 5);
    // The clipboard text the cancel tests expect to find untouched.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

// Modal::onNext registers a callback for the next modal dialog; exec() blocks in its own loop, the
// callback runs inside that loop, and the callback's press ends it, so exec() returns Accepted or
// Rejected to the caller.
int tst_formatdialogs::run(const QString &kind, const Steps &steps, const QString &how)
{
    std::unique_ptr<QDialog> dialog = makeDialog(kind, m_owner, m_editor);
    QDialog *d = dialog.get();
    Modal::onNext<QDialog>([&](QDialog *active) {
        // Checks that the modal dialog is the one built here and waits until it is active, so the
        // key presses below reach it.
        QCOMPARE(active, d);
        QTRY_COMPARE(QApplication::activeWindow(), d);
        if (steps)
            steps(d);
        // Enter and Escape are sent to the focus widget, so focus must lie inside the dialog; the
        // steps may have moved it, for instance onto the cancel button.
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && d->isAncestorOf(focus));
        if (how == QLatin1String("insert"))
            QTest::mouseClick(button(d, 0), Qt::LeftButton);
        else if (how == QLatin1String("cancel"))
            QTest::mouseClick(button(d, 1), Qt::LeftButton);
        else if (how == QLatin1String("enter"))
            QTest::keyClick(focus, Qt::Key_Return);
        else
            QTest::keyClick(focus, Qt::Key_Escape);
    });
    const int result = d->exec();
    flush();
    return result;
}

// Each row names the dialog, the gestures, how it is closed, and the expected first and last lines
// of the inserted block.
void tst_formatdialogs::insertDelivers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // The format dialog closes its group with a brace; the indent and line-spacing dialogs end the
    // paragraph instead.
    const QString formatEnd = QStringLiteral("textin=}");
    const QString paragraphEnd = QStringLiteral("textin=\\par\\pard");

    // Untouched, the format dialog opens at size 22, colour 1, font 2 and left alignment.
    QTest::newRow("format, opening settings, Enter")
        << "format" << Steps{} << "enter" << "textin={\\fs22\\cf1\\f2\\ql " << formatEnd;
    QTest::newRow("format, bold underline place 12, 20 pt, Symbol, centred")
        << "format" << Steps([](QDialog *d) {
               frmFormat *f = format(d);
               QTest::mouseClick(f->Check1, Qt::LeftButton);
               QTest::mouseClick(f->Check3, Qt::LeftButton);
               clickPalette(f, 22, Qt::LeftButton);
               clickItem(f->List1, 8);
               clickItem(f->List2, 6);
               QTest::mouseClick(f->Option2, Qt::LeftButton);
           })
        << "insert" << "textin={\\b\\ul\\fs40\\cf12\\f7\\qc " << formatEnd;
    // Size row 0 gives \fs16 and font row 8 gives \f9, so in these rows font row n yields \f(n+1);
    // Option3 right-aligns.
    QTest::newRow("format, italic right-aligned, smallest size, last font")
        << "format" << Steps([](QDialog *d) {
               frmFormat *f = format(d);
               QTest::mouseClick(f->Check2, Qt::LeftButton);
               QTest::mouseClick(f->Option3, Qt::LeftButton);
               clickItem(f->List1, 0);
               clickItem(f->List2, 8);
           })
        << "insert" << "textin={\\i\\fs16\\cf1\\f9\\qr " << formatEnd;
    // Size row 15 gives \fs144, font row 0 gives \f1.
    QTest::newRow("format, largest size, first font")
        << "format" << Steps([](QDialog *d) {
               clickItem(format(d)->List1, 15);
               clickItem(format(d)->List2, 0);
           })
        << "insert" << "textin={\\fs144\\cf1\\f1\\ql " << formatEnd;
    // Palette cell 17 is the arrow; clicking it removes the colour word altogether rather than
    // choosing a colour.
    QTest::newRow("format, the arrow drops the colour word")
        << "format" << Steps([](QDialog *d) { clickPalette(format(d), 17, Qt::LeftButton); })
        << "insert" << "textin={\\fs22\\f2\\ql " << formatEnd;

    // The indent dialog opens at 200.
    QTest::newRow("indent, opening settings, Enter")
        << "indent" << Steps{} << "enter" << "textin=\\li200 " << paragraphEnd;
    QTest::newRow("indent, left at 0")
        << "indent" << Steps([](QDialog *d) { QTest::keyClick(indent(d)->HScroll1, Qt::Key_Home); })
        << "insert" << "textin=\\li0 " << paragraphEnd;
    // End puts the bar at 1000; hanging writes the same amount as a negative first-line indent.
    QTest::newRow("indent, hanging at 1000")
        << "indent" << Steps([](QDialog *d) {
               QTest::keyClick(indent(d)->HScroll1, Qt::Key_End);
               QTest::mouseClick(indent(d)->Check1, Qt::LeftButton);
           })
        << "insert" << "textin=\\li1000\\fi-1000 " << paragraphEnd;
    QTest::newRow("indent, hanging at 360")
        << "indent" << Steps([](QDialog *d) {
               indent(d)->HScroll1->setValue(360);
               QTest::mouseClick(indent(d)->Check1, Qt::LeftButton);
           })
        << "insert" << "textin=\\li360\\fi-360 " << paragraphEnd;
    // Switching to the right side keeps 300 and writes it as \ri.
    QTest::newRow("indent, right keeps the value chosen on the left")
        << "indent" << Steps([](QDialog *d) {
               indent(d)->HScroll1->setValue(300);
               QTest::mouseClick(indent(d)->Option1[1], Qt::LeftButton);
           })
        << "insert" << "textin=\\ri300 " << paragraphEnd;
    // On the right side the trough right of the thumb lowers the value by one page: 500 becomes
    // 490, matching 200 becoming 190 in indentBarDirection.
    QTest::newRow("indent, right, one page towards the right end")
        << "indent" << Steps([](QDialog *d) {
               QScrollBar *bar = indent(d)->HScroll1;
               bar->setValue(500);
               QTest::mouseClick(indent(d)->Option1[1], Qt::LeftButton);
               const QRect thumb = barPart(bar, QStyle::SC_ScrollBarSlider);
               QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(thumb.right() + 3, thumb.center().y()));
           })
        << "insert" << "textin=\\ri490 " << paragraphEnd;
    // Switching to the right side clears hanging, so no \fi is written.
    QTest::newRow("indent, right clears hanging")
        << "indent" << Steps([](QDialog *d) {
               QTest::mouseClick(indent(d)->Check1, Qt::LeftButton);
               QTest::mouseClick(indent(d)->Option1[1], Qt::LeftButton);
           })
        << "insert" << "textin=\\ri200 " << paragraphEnd;
    // Returning to the left leaves hanging cleared, so the result is the plain \li200.
    QTest::newRow("indent, back to left does not hang again")
        << "indent" << Steps([](QDialog *d) {
               QTest::mouseClick(indent(d)->Check1, Qt::LeftButton);
               QTest::mouseClick(indent(d)->Option1[1], Qt::LeftButton);
               QTest::mouseClick(indent(d)->Option1[0], Qt::LeftButton);
           })
        << "insert" << "textin=\\li200 " << paragraphEnd;

    // Line spacing opens at 300.
    QTest::newRow("line spacing, opening value, Enter")
        << "line" << Steps{} << "enter" << "textin=\\sl300 " << paragraphEnd;
    // Home reaches 200 and the extra Left shows the value cannot go below it.
    QTest::newRow("line spacing, lowest end")
        << "line" << Steps([](QDialog *d) {
               QTest::keyClick(lineinterval(d)->HScroll1, Qt::Key_Home);
               QTest::keyClick(lineinterval(d)->HScroll1, Qt::Key_Left);
           })
        << "insert" << "textin=\\sl200 " << paragraphEnd;
    // End reaches 1000 and the extra Right shows the value cannot go above it.
    QTest::newRow("line spacing, highest end")
        << "line" << Steps([](QDialog *d) {
               QTest::keyClick(lineinterval(d)->HScroll1, Qt::Key_End);
               QTest::keyClick(lineinterval(d)->HScroll1, Qt::Key_Right);
           })
        << "insert" << "textin=\\sl1000 " << paragraphEnd;
}

void tst_formatdialogs::insertDelivers()
{
    QFETCH(QString, kind);
    QFETCH(Steps, steps);
    QFETCH(QString, how);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QCOMPARE(run(kind, steps, how), int(QDialog::Accepted));
    const QString expected = statement(first, last);
    // The selection "[x]" is replaced by the block; the rest of both lines stays in place.
    QCOMPARE(m_editor->documentText(), "ab" + expected + "cd\r\nzz");
    // The caret stands behind the closing line: no line break was added.
    const QTextCursor c = m_editor->textCursor();
    QVERIFY(!c.hasSelection());
    // The block's three lines are blocks 0 to 2 (the first continues "ab"), so the caret sits in
    // block 2 directly after the closing line and before "cd".
    QCOMPARE(c.blockNumber(), 2);
    QCOMPARE(c.positionInBlock(), last.size());
    // The clipboard carries the same block that was inserted.
    QCOMPARE(clipboardText(), expected);
    QVERIFY(m_editor->hasFocus());
}

void tst_formatdialogs::insertKeepsAPictureOnTheClipboard_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("format") << "format";
    QTest::newRow("indent") << "indent";
    QTest::newRow("line spacing") << "line";
}

void tst_formatdialogs::insertKeepsAPictureOnTheClipboard()
{
    QFETCH(QString, kind);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // setMimeData takes ownership of data, so it is not deleted here.
    auto *data = new QMimeData;
    data->setImageData(picture);
    data->setText(QStringLiteral("old text"));
    QGuiApplication::clipboard()->setMimeData(data);
    QCOMPARE(run(kind, {}, QStringLiteral("insert")), int(QDialog::Accepted));
    const QMimeData *after = QGuiApplication::clipboard()->mimeData();
    // The red picture survives the insert next to the new text.
    QVERIFY(after->hasImage());
    QCOMPARE(qvariant_cast<QImage>(after->imageData()).pixelColor(1, 1), QColor(Qt::red));
    QVERIFY(after->text().startsWith(QStringLiteral("textin=")));
    // section() splits at '\n', so the first piece still ends in '\r'; the document holds that
    // same "\r\n", so the contains check still matches.
    QVERIFY(m_editor->documentText().contains(after->text().section(QLatin1Char('\n'), 0, 0)));
}

void tst_formatdialogs::cancelLeavesEverything_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("how");

    // Each set of changes would alter the statement if accepted, so an unchanged document proves
    // that cancelling discarded them.
    const Steps formatChanges = [](QDialog *d) {
        QTest::mouseClick(format(d)->Check1, Qt::LeftButton);
        clickPalette(format(d), 25, Qt::LeftButton);
    };
    const Steps indentChanges = [](QDialog *d) {
        QTest::mouseClick(indent(d)->Option1[1], Qt::LeftButton);
        QTest::keyClick(indent(d)->HScroll1, Qt::Key_End);
    };
    const Steps lineChanges = [](QDialog *d) { QTest::keyClick(lineinterval(d)->HScroll1, Qt::Key_End); };
    QTest::newRow("format, button") << "format" << formatChanges << "cancel";
    QTest::newRow("format, Esc") << "format" << formatChanges << "escape";
    QTest::newRow("indent, button") << "indent" << indentChanges << "cancel";
    QTest::newRow("indent, Esc") << "indent" << indentChanges << "escape";
    QTest::newRow("line spacing, button") << "line" << lineChanges << "cancel";
    QTest::newRow("line spacing, Esc") << "line" << lineChanges << "escape";
    // A focused button takes Enter itself.
    const auto focusCancel = [](const Steps &changes) {
        return Steps([changes](QDialog *d) {
            changes(d);
            // With the cancel button focused, run() sends Enter to it, so Enter rejects instead of
            // triggering the default insert button.
            button(d, 1)->setFocus();
        });
    };
    QTest::newRow("format, Enter on the focused cancel button") << "format" << focusCancel(formatChanges) << "enter";
    QTest::newRow("indent, Enter on the focused cancel button") << "indent" << focusCancel(indentChanges) << "enter";
    QTest::newRow("line spacing, Enter on the focused cancel button")
        << "line" << focusCancel(lineChanges) << "enter";
}

void tst_formatdialogs::cancelLeavesEverything()
{
    QFETCH(QString, kind);
    QFETCH(Steps, steps);
    QFETCH(QString, how);
    QCOMPARE(run(kind, steps, how), int(QDialog::Rejected));
    // Text, selection and clipboard all stay exactly as init() left them.
    QCOMPARE(m_editor->documentText(), QStringLiteral("ab[x]cd\r\nzz"));
    QCOMPARE(m_editor->textCursor().selectedText(), QStringLiteral("[x]"));
    QCOMPARE(clipboardText(), QStringLiteral("before"));
}

void tst_formatdialogs::formatPalette_data()
{
    // Buttons are stored as ints and cast back to Qt::MouseButton when the label is pressed.
    QTest::addColumn<QList<int>>("labels");
    QTest::addColumn<QList<int>>("buttons");  // Qt::MouseButton of each press
    QTest::addColumn<int>("arrowOver");       // the cell whose left the arrow shares
    QTest::addColumn<QString>("colourWord");

    const int left = Qt::LeftButton;
    const int right = Qt::RightButton;
    // Without any press the arrow stands over cell 33 and the colour is \cf1.
    QTest::newRow("nothing pressed: black, arrow over place 1") << QList<int>{} << QList<int>{} << 33 << "\\cf1";
    QTest::newRow("left press moves the arrow") << QList<int>{22} << QList<int>{left} << 22 << "\\cf12";
    // A right press on cell 28 chooses \cf6 while the arrow stays over cell 33.
    QTest::newRow("right press chooses without moving") << QList<int>{28} << QList<int>{right} << 33 << "\\cf6";
    // The left press on 25 moves the arrow there; the right press on 19 then picks \cf15 without
    // moving it again.
    QTest::newRow("right press after a left press")
        << QList<int>{25, 19} << QList<int>{left, right} << 25 << "\\cf15";
    QTest::newRow("the wide silver cell") << QList<int>{18} << QList<int>{left} << 18 << "\\cf16";
    // A left press on the arrow itself leaves it over cell 25 but drops the colour word.
    QTest::newRow("the arrow stays and drops the colour")
        << QList<int>{25, 17} << QList<int>{left, left} << 25 << "";
    QTest::newRow("right press on the arrow drops the colour too")
        << QList<int>{17} << QList<int>{right} << 33 << "";
    // After the colour is dropped, a right press on cell 30 brings back \cf4.
    QTest::newRow("a cell after the arrow brings a colour back")
        << QList<int>{17, 30} << QList<int>{left, right} << 33 << "\\cf4";
}

void tst_formatdialogs::formatPalette()
{
    QFETCH(QList<int>, labels);
    QFETCH(QList<int>, buttons);
    QFETCH(int, arrowOver);
    QFETCH(QString, colourWord);
    // Shown without exec(), because statement() gives the result without inserting anything.
    frmFormat f(m_owner, m_editor);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // Label2[17] is the arrow; only its x may change, and its y must stay where it opened.
    PaletteLabel *arrow = f.Label2[17];
    const int arrowTop = arrow->y();
    for (qsizetype i = 0; i < labels.size(); ++i)
        clickPalette(&f, labels[i], Qt::MouseButton(buttons[i]));
    // The arrow counts as over a cell when their left edges match.
    QCOMPARE(arrow->x(), f.Label2[arrowOver]->x());
    QCOMPARE(arrow->y(), arrowTop);
    QCOMPARE(f.statement(), statement("textin={\\fs22" + colourWord + "\\f2\\ql ", "textin=}"));
}

// The value 360 must survive a switch to the right side and back, while the thumb changes sides
// because the right-side bar runs in the other direction.
void tst_formatdialogs::indentSideKeepsTheValue()
{
    frmIndent d(m_owner, m_editor);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QScrollBar *bar = d.HScroll1;
    // True when the thumb's centre lies past half the bar's width.
    const auto thumbRightOfMiddle = [bar] {
        return barPart(bar, QStyle::SC_ScrollBarSlider).center().x() > bar->width() / 2;
    };
    bar->setValue(360);
    QCOMPARE(d.Label1->text(), indentCaption(360));
    QVERIFY(!thumbRightOfMiddle());
    QTest::mouseClick(d.Check1, Qt::LeftButton);
    QVERIFY(d.Check1->isChecked());

    QTest::mouseClick(d.Option1[1], Qt::LeftButton);
    // The right side clears hanging and disables it.
    QVERIFY(!d.Check1->isChecked());
    QVERIFY(!d.Check1->isEnabled());
    QCOMPARE(d.indentValue(), 360);
    QCOMPARE(d.Label1->text(), indentCaption(360));
    // The bar now runs from 1000 at its left end, so 360 sits right of the middle.
    QVERIFY(thumbRightOfMiddle());

    QTest::mouseClick(d.Option1[0], Qt::LeftButton);
    QVERIFY(d.Check1->isEnabled());
    // Back on the left, hanging is enabled again but stays unchecked.
    QVERIFY(!d.Check1->isChecked());
    QCOMPARE(d.indentValue(), 360);
    QCOMPARE(d.Label1->text(), indentCaption(360));
    QVERIFY(!thumbRightOfMiddle());
}

void tst_formatdialogs::indentBarDirection_data()
{
    QTest::addColumn<bool>("rightIndent");
    QTest::addColumn<QString>("gesture");
    // The -1 and -2 markers are for drags, where the amount depends on how many pixels each unit
    // takes.
    QTest::addColumn<int>("expected");  // -1: below 200, -2: above 200

    QTest::newRow("left: right arrow raises") << false << "right arrow" << 201;
    QTest::newRow("left: drag right raises") << false << "drag right" << -2;
    // On the right side the bar is reversed: arrows and keys step by 1 the opposite way, so 200
    // becomes 199 or 201, and trough clicks move by a page of 10.
    QTest::newRow("right: right arrow lowers") << true << "right arrow" << 199;
    QTest::newRow("right: left arrow raises") << true << "left arrow" << 201;
    QTest::newRow("right: trough right of the thumb lowers a page") << true << "right trough" << 190;
    QTest::newRow("right: trough left of the thumb raises a page") << true << "left trough" << 210;
    QTest::newRow("left: key Right raises") << false << "key right" << 201;
    QTest::newRow("right: key Right lowers") << true << "key right" << 199;
    QTest::newRow("right: key Left raises") << true << "key left" << 201;
    QTest::newRow("right: drag right lowers") << true << "drag right" << -1;
    QTest::newRow("right: key End reaches 0 at the right end") << true << "key end" << 0;
    QTest::newRow("right: key Home reaches 1000 at the left end") << true << "key home" << 1000;
}

void tst_formatdialogs::indentBarDirection()
{
    QFETCH(bool, rightIndent);
    QFETCH(QString, gesture);
    QFETCH(int, expected);
    frmIndent d(m_owner, m_editor);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    if (rightIndent)
        QTest::mouseClick(d.Option1[1], Qt::LeftButton);
    // Both sides open at 200, so every expected value is measured from it.
    QCOMPARE(d.indentValue(), 200);
    QScrollBar *bar = d.HScroll1;
    // The thumb rect is taken before the gesture, so the trough clicks land 3 pixels outside the
    // thumb.
    const QRect thumb = barPart(bar, QStyle::SC_ScrollBarSlider);
    if (gesture == QLatin1String("right arrow")) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, barPart(bar, QStyle::SC_ScrollBarAddLine).center());
    } else if (gesture == QLatin1String("left arrow")) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, barPart(bar, QStyle::SC_ScrollBarSubLine).center());
    } else if (gesture == QLatin1String("right trough")) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(thumb.right() + 3, thumb.center().y()));
    } else if (gesture == QLatin1String("left trough")) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(thumb.left() - 3, thumb.center().y()));
    } else if (gesture == QLatin1String("key right")) {
        QTest::keyClick(bar, Qt::Key_Right);
    } else if (gesture == QLatin1String("key left")) {
        QTest::keyClick(bar, Qt::Key_Left);
    } else if (gesture == QLatin1String("key end")) {
        QTest::keyClick(bar, Qt::Key_End);
    } else if (gesture == QLatin1String("key home")) {
        QTest::keyClick(bar, Qt::Key_Home);
    } else {
        // Drags the thumb 10 pixels to the right: press on its centre, move, release at the new
        // spot.
        const QPoint from = thumb.center();
        QTest::mousePress(bar, Qt::LeftButton, {}, from);
        QTest::mouseMove(bar, from + QPoint(10, 0));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(10, 0));
    }
    const int value = d.indentValue();
    if (expected == -1)
        QVERIFY2(value < 200, qPrintable(QString::number(value)));
    else if (expected == -2)
        QVERIFY2(value > 200, qPrintable(QString::number(value)));
    else
        QCOMPARE(value, expected);
    // The caption and the dialog's state must agree with the value the bar reports.
    QCOMPARE(d.Label1->text(), indentCaption(value));
    QCOMPARE(d.state().value, value);
}

void tst_formatdialogs::lineSpacingCaptionFollowsTheBar()
{
    frmLineinterval d(m_owner, m_editor);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // Line spacing opens at 300.
    QCOMPARE(d.Label1->text(), QStringLiteral("行間隔：300twip"));
    QScrollBar *bar = d.HScroll1;
    const QPoint from = barPart(bar, QStyle::SC_ScrollBarSlider).center();
    // The thumb is moved 12 pixels while the button is still held, so the check below runs
    // mid-drag.
    QTest::mousePress(bar, Qt::LeftButton, {}, from);
    QTest::mouseMove(bar, from + QPoint(12, 0));
    // Still dragging: the caption already shows the new value.
    QVERIFY(bar->value() > 300);
    QCOMPARE(d.Label1->text(), QStringLiteral("行間隔：%1twip").arg(bar->value()));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(12, 0));
    // A click on the step-down arrow must also update the caption.
    QTest::mouseClick(bar, Qt::LeftButton, {}, barPart(bar, QStyle::SC_ScrollBarSubLine).center());
    QCOMPARE(d.Label1->text(), QStringLiteral("行間隔：%1twip").arg(bar->value()));
}

void tst_formatdialogs::windows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("designedTwips");
    // Designed sizes are in twips; the checks divide them by 15, so the format dialog is 2475 / 15
    // = 165 pixels high and at least 5970 / 15 = 398 wide.
    QTest::newRow("format") << "format" << "書式設定" << QSize(5970, 2475);
    QTest::newRow("indent") << "indent" << "インデント" << QSize(3660, 1440);
    QTest::newRow("line spacing") << "line" << "行間設定" << QSize(3600, 1260);
}

void tst_formatdialogs::windows()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QSize, designedTwips);
    // The owner away from the middle, so centring on it would show.
    m_owner->move(0, 0);
    std::unique_ptr<QDialog> d = makeDialog(kind, m_owner, m_editor);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    QCOMPARE(d->windowTitle(), title);
    QVERIFY(d->isModal());
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QCOMPARE(d->minimumSize(), d->maximumSize());
    const Qt::WindowFlags flags = d->windowFlags();
    QVERIFY(flags & Qt::CustomizeWindowHint);
    // No close, minimise, maximise or system-menu button appears on the frame.
    QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint)));
    // The insert button is the default one, which is why Enter accepts in the insert rows.
    QVERIFY(button(d.get(), 0)->isDefault());
    QVERIFY(!button(d.get(), 1)->isDefault());
    // Grown only where these fonts need room, never shrunk.
    QCOMPARE(d->height(), designedTwips.height() / 15);
    QVERIFY(d->width() >= designedTwips.width() / 15);
    // For the format dialog the width may fall between 398 and 438 pixels.
    QVERIFY(d->width() <= designedTwips.width() / 15 + 40);

    // Centred on the screen, not on the main window; the frame is not known
    // before the window is shown, so its width may shift the centre a little.
    const QRect screen = d->screen()->geometry();
    // Guards the next check: were the owner centred on the screen, centring on the owner could not
    // be told apart from centring on the screen.
    QVERIFY((m_owner->geometry().center() - screen.center()).manhattanLength() > 8);
    QVERIFY((d->geometry().center() - screen.center()).manhattanLength() <= 8);

    // No caption is cut: by the control's own width or by the window's edge.
    if (auto *i = qobject_cast<frmIndent *>(d.get()))
        i->HScroll1->setValue(Textin::IndentMaximum);  // the widest caption
    if (auto *l = qobject_cast<frmLineinterval *>(d.get()))
        l->HScroll1->setValue(Textin::LineSpacingMaximum);
    // Every button and every label with text must fit its own width and lie wholly inside the
    // dialog.
    const QList<QWidget *> children = d->findChildren<QWidget *>();
    for (QWidget *w : children) {
        const bool hasCaption = qobject_cast<QAbstractButton *>(w)
                                || (qobject_cast<QLabel *>(w) && !qobject_cast<QLabel *>(w)->text().isEmpty());
        if (!hasCaption)
            continue;
        QVERIFY2(w->sizeHint().width() <= w->width(), qPrintable(w->objectName()));
        const QRect inDialog(w->mapTo(d.get(), QPoint(0, 0)), w->size());
        QVERIFY2(d->rect().contains(inDialog), qPrintable(w->objectName()));
    }
    if (auto *i = qobject_cast<frmIndent *>(d.get()))
        QVERIFY(i->Label1->geometry().right() < i->Check1->x());
    if (auto *f = qobject_cast<frmFormat *>(d.get()))
        QVERIFY(!f->List2->horizontalScrollBar()->isVisible());
}

void tst_formatdialogs::controls_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");

    // Each of the three dialogs has the same insert and cancel buttons.
    for (const char *kind : {"format", "indent", "line"}) {
        QTest::addRow("%s Command1(0)", kind)
            << kind << "Command1(0)" << "挿入(&I)" << "設定した関数を挿入します";
        QTest::addRow("%s Command1(1)", kind)
            << kind << "Command1(1)" << "キャンセル(&C)" << "ウィンドウを閉じます";
    }
    QTest::newRow("format Frame7") << "format" << "Frame7" << "色" << "カラーパネルをクリックして色を選択します";
    // Label2(17) is the palette arrow; cells 33 and 18 carry no caption and no tooltip.
    QTest::newRow("format Label2(17)") << "format" << "Label2(17)" << "↓" << "";
    QTest::newRow("format Label2(33)") << "format" << "Label2(33)" << "" << "";
    QTest::newRow("format Label2(18)") << "format" << "Label2(18)" << "" << "";
    QTest::newRow("format Frame9")
        << "format" << "Frame9" << "揃える方向" << "左・右・中央揃えのいずれかに設定します";
    QTest::newRow("format Option1") << "format" << "Option1" << "左揃え" << "左側に揃えます";
    QTest::newRow("format Option2") << "format" << "Option2" << "中央揃え" << "中央に揃えます";
    QTest::newRow("format Option3") << "format" << "Option3" << "右揃え" << "右側に揃えます";
    QTest::newRow("format Frame4") << "format" << "Frame4" << "文字の書式" << "";
    QTest::newRow("format Check1") << "format" << "Check1" << "太字関数（\\&b）" << "文字を太くします";
    QTest::newRow("format Check2") << "format" << "Check2" << "斜体関数(\\&i)" << "文字を斜めにします";
    QTest::newRow("format Check3") << "format" << "Check3" << "下線関数(&\\ul)" << "文字にアンダーラインを付けます";
    QTest::newRow("format List1")
        << "format" << "List1" << ""
        << "フォントサイズを選択します（場合によっては変更できないフォントもあります）";
    QTest::newRow("format List2") << "format" << "List2" << "" << "Brisvaneで使用できるフォントリストです";
    QTest::newRow("indent HScroll1") << "indent" << "HScroll1" << "" << "";
    QTest::newRow("indent Label1")
        << "indent" << "Label1" << "インデント幅：200twip" << "どのくらいインデントするかをtwip単位で表わします";
    QTest::newRow("indent Check1")
        << "indent" << "Check1" << "ぶら下げインデント"
        << "ぶら下げインデントをします（右インデントをチェック時は使用不可）";
    QTest::newRow("indent Option1(0)") << "indent" << "Option1(0)" << "左インデント" << "左にインデントします";
    QTest::newRow("indent Option1(1)")
        << "indent" << "Option1(1)" << "右インデント" << "右にインデントします（右インデントではぶら下げが出来ません）";
    QTest::newRow("line HScroll1") << "line" << "HScroll1" << "" << "";
    QTest::newRow("line Label1")
        << "line" << "Label1" << "行間隔：300twip" << "どのくらい行間隔を空けるかの数値を表わしています";
}

// Other windows and the real-window tests find the controls by these names.
void tst_formatdialogs::controls()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    // The dialog is never shown: finding controls by name and reading their text needs no window.
    std::unique_ptr<QDialog> d = makeDialog(kind, m_owner, m_editor);
    const QList<QWidget *> found = d->findChildren<QWidget *>(name);
    // Exactly one widget may carry each name.
    QCOMPARE(found.size(), 1);
    QWidget *w = found.first();
    QString text;
    // Buttons are tried first, then labels, then group-box titles; lists and scroll bars leave
    // text empty, which is why their rows expect an empty caption.
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        text = b->text();
    else if (auto *l = qobject_cast<QLabel *>(w))
        text = l->text();
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        text = g->title();
    QCOMPARE(text, caption);
    QCOMPARE(w->toolTip(), toolTip);
}

QTEST_MAIN(tst_formatdialogs)
#include "tst_formatdialogs.moc"
