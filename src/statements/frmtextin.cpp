/*
 * Builds the textin builder. Four page options drive a stacked widget with plain-text, line, link
 * and other pages, and pageRule switches the page, sets the window height for it and points the
 * preview label at that page's controls. The plain and link pages each have a palette; both
 * palettes' labels sit in Label2 and share the one colour choice m_choice, and both font lists
 * write m_fontNumber. Insert composes a statement from whichever page option is checked and pastes
 * it. The other page's buttons instead record a follow-on dialog in m_next and reject.
 */
#include "frmtextin.h"

#include "statements/insertandclose.h"
#include "editor/editortext.h"
#include "widgets/dialogparts.h"
#include "statements/palettewidgets.h"
#include "statements/textinbuilderroom.h"
#include "statements/textincompose.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

using namespace Textin;
using namespace DialogParts;

// The textin builder's window: its controls in their places, the rules
// between them, which page is current and the statement its page composes.
namespace {

// The window heights of windowHeightTwips() include the title bar; the client
// area is this much lower, so that the shorter window ends just below the
// buttons and hides the preview.
constexpr int TitleBarTwips = 330;
// The designed width in twips. makeRoomForText widens it as the texts need and returns the pixel
// width that pageRule keeps.
constexpr int WidthTwips = 6000;

// These tips are shared by the matching lists and frames of the plain and link pages.
const QString SizeTip
    = QStringLiteral("フォントサイズを選択します（場合によっては変更できないフォントもあります）");
const QString FontTip = QStringLiteral("Brisvaneで使用できるフォントリストです");
const QString AlignTip = QStringLiteral("左・右・中央揃えのいずれかに設定します");
const QString PaletteTip = QStringLiteral("カラーパネルをクリックして色を選択します");
const QString TextTip = QStringLiteral("挿入したい文字列を入力します");

// A size or font list: one entry always chosen, whole rows, no horizontal
// scroll bar to hide a row (the window gives the names room instead).
QListWidget *sizeOrFontList(QWidget *parent, const QString &name, const QStringList &entries, int l, int t,
                            int w, int h, const QString &tip)
{
    // A parent is given here, so the list lives inside its page or frame, at the twip rectangle
    // passed in.
    auto *list = placed(new QListWidget(parent), name, l, t, w, h, tip);
    list->addItems(entries);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    keepOneSelected(list);
    tipEachEntry(list);
    showWholeRows(list);
    return list;
}

// Left wins if it is checked, then right, and anything else counts as centre, so a group with
// neither of the first two checked composes Centre.
Alignment alignmentOf(const QRadioButton *left, const QRadioButton *right)
{
    return left->isChecked() ? Alignment::Left : right->isChecked() ? Alignment::Right : Alignment::Centre;
}

// The classic grey of a greyed caption. A desktop theme's own greyed text
// is about as light as this window's silver ground.
const QColor GreyedText(0x80, 0x80, 0x80);

// For a control that the page's rules grey: its caption stays readable on
// the silver ground whatever palette the theme gives its kind of control.
void keepGreyedCaptionReadable(QWidget *w)
{
    // Only the Disabled group of a copy of the widget's own palette is changed, so the control's
    // enabled look stays the theme's.
    QPalette p = w->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, GreyedText);
    w->setPalette(p);
}

int selectedSize(const QListWidget *sizes)
{
    const QListWidgetItem *item = sizes->currentItem();
    // The text of the current entry is the size itself, so "11" gives 11 points. With no current
    // entry the size falls back to the default row's size.
    return item ? item->text().toInt() : FontSizes[DefaultSizeRow];
}

} // namespace

// The owner is kept for insert, which shows the hourglass on it while pasting.
frmtextin::frmtextin(QWidget *owner, EditorText *editor)
    : QDialog(owner, DialogParts::ToolFlags), m_editor(editor), m_owner(owner)
{
    setObjectName(QStringLiteral("frmtextin"));
    setWindowTitle(QStringLiteral("textin関数ダイアログボックス"));
    setModal(true);
    DialogParts::comeBackWhenMinimised(this);
    // The silver ground is this window class's own palette, set once: the
    // style keeps what it has drawn in a cache keyed by the palette it drew
    // with, and a palette set on each new window would leave another set of
    // pictures in that cache at every opening.
    static const bool silverSet = [] {
        QPalette silver = QApplication::palette();
        silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            silver.setColor(QPalette::Disabled, role, GreyedText);
        // Whole as it stands, not a set of changes to resolve against
        // another palette: each widget then shares it instead of making a
        // copy of its own (which the cache would take for a new palette).
        silver.setResolveMask(0);
        // Registered by class name, so it applies to every frmtextin window, and its child
        // controls take it from there.
        QApplication::setPalette(silver, "frmtextin");
        return true;
    }();
    Q_UNUSED(silverSet);
    // Without this, the dialog would not paint its own ground, and the silver Window colour would
    // not show.
    setAutoFillBackground(true);

    Label1 = placed(
        new QLabel(QStringLiteral("textin関数に挿入したいテキストを選択、または入力して下さい。"), this),
        QStringLiteral("Label1"), 240, 120, 3075, 375);
    Label1->setWordWrap(true);
    // etchedRule gives back several frames, and each of them is named for a screen reader.
    Line1 = etchedRule(this, QStringLiteral("Line1"), 3315, WidthTwips, 255);
    for (QFrame *line : Line1)
        line->setAccessibleName(QStringLiteral("区切り線"));

    Option1 = placed(new QRadioButton(QStringLiteral("自分で指定(&T)"), this), QStringLiteral("Option1"), 210,
                     585, 1425, 210, QStringLiteral("単にテキストを挿入するときに使います"));
    Option2 = placed(new QRadioButton(QStringLiteral("線を挿入(&L)"), this), QStringLiteral("Option2"), 210,
                     990, 1290, 210, QStringLiteral("Brisvaneで使用できる線を挿入します"));
    Option12 = placed(new QRadioButton(QStringLiteral("リンク(&N)"), this), QStringLiteral("Option12"), 210,
                      1380, 1035, 210, QStringLiteral("ホットスポットを作成します"));
    Option23 = placed(new QRadioButton(QStringLiteral("その他(&E)"), this), QStringLiteral("Option23"), 210,
                      1770, 1140, 240);

    // The options of the pages inside are this window's descendants too; a
    // group of their own keeps exactly one page chosen.
    auto *pageOptions = new QButtonGroup(this);
    for (QRadioButton *option : {Option1, Option2, Option12, Option23})
        pageOptions->addButton(option);

    Frame1 = placed(new QGroupBox(QStringLiteral("設定"), this), QStringLiteral("Frame1"), 1665, 525, 4275,
                    2310);
    // The pages are created without a parent; adding them to the stack makes it their owner.
    pages = placed(new QStackedWidget(this), QStringLiteral("pages"), 1710, 780, 4170, 2025);
    Picture2 = named(new QWidget, QStringLiteral("Picture2"));
    Picture1 = named(new QWidget, QStringLiteral("Picture1"));
    Picture3 = named(new QWidget, QStringLiteral("Picture3"));
    Picture4 = named(new QWidget, QStringLiteral("Picture4"));
    for (QWidget *page : {Picture2, Picture1, Picture3, Picture4})
        pages->addWidget(page);

    // Insert and Cancel sit at the top of the strip at twip 2490, and the preview below them at
    // 2850 is what the shorter window heights cut off.
    Command1 = placed(new QPushButton(QStringLiteral("挿入(&I)"), this), QStringLiteral("Command1"), 0, 2490,
                      825, 330);
    Command1->setDefault(true);
    Command1->setAutoDefault(true);
    Command2 = placed(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), QStringLiteral("Command2"), 840, 2490,
                      825, 330);
    // A focused button takes Enter itself; the default button takes it
    // from every other control.
    Command2->setAutoDefault(true);

    Label3 = placed(new QLabel(PreviewSample, this), QStringLiteral("Label3"), 0, 2850, 5955, 690);
    Label3->setToolTip(QStringLiteral("設定した書式のプレビューです"));
    // The preview must exist before the pages are built, because followPage, called from
    // buildPage1 and buildPage3, hands it those pages' controls.
    m_preview.emplace(Label3);

    // Order matters: buildPage3 connects every label in Label2 to onPalettePress, including those
    // page 1's palette put there, so page 1 must be built first.
    buildPage1();
    buildPage2();
    buildPage3();
    buildPage4();
    // Measured after all four pages exist, so every caption is counted when the width is chosen.
    m_width = TextinBuilderRoom::makeRoomForText(*this, WidthTwips);

    // toggled fires for the button being unchecked as well as the one being checked, so each
    // handler acts only on true.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            pageRule(Page::Plain);
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            pageRule(Page::Line);
    });
    connect(Option12, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            pageRule(Page::Link);
    });
    connect(Option23, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            pageRule(Page::Other);
    });
    connect(Command1, &QPushButton::clicked, this, &frmtextin::insert);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // Loading: colour place 4, size 11 on both size lists, font number 2,
    // then page 1.
    List1->setCurrentRow(DefaultSizeRow);
    List2->setCurrentRow(DefaultFontRow);
    List4->setCurrentRow(DefaultSizeRow);
    // Checking Option1 raises toggled and so calls pageRule; the direct call after it sets the
    // page, height and preview again.
    Option1->setChecked(true);
    pageRule(Page::Plain);

    centreOnOwner(this, owner);
}

void frmtextin::buildPage1()
{
    // Page 1's controls are placed on Picture2; pageRule's picture table maps Page::Plain to it.
    QWidget *p = Picture2;
    Frame7 = placed(new QGroupBox(QStringLiteral("色"), p), QStringLiteral("Frame7"), 60, 0, 3045, 675,
                    PaletteTip);
    // Each label goes into Label2 at its own index, so both palettes' labels share one array.
    for (PaletteLabel *l : buildPalette(Frame7, true, 180, m_choice.arrowLeft))
        Label2[l->index()] = l;

    Frame4 = placed(new QGroupBox(QStringLiteral("文字の書式"), p), QStringLiteral("Frame4"), 60, 675, 4065,
                    1050);
    Check1 = placed(new QCheckBox(QStringLiteral("太字関数（\\&b）"), Frame4), QStringLiteral("Check1"), 90,
                    255, 1575, 210, QStringLiteral("文字を太くします"));
    Check2 = placed(new QCheckBox(QStringLiteral("斜体関数(\\&i)"), Frame4), QStringLiteral("Check2"), 90,
                    480, 1575, 210, QStringLiteral("文字を斜めにします"));
    Check3 = placed(new QCheckBox(QStringLiteral("下線関数(&\\ul)"), Frame4), QStringLiteral("Check3"), 90,
                    705, 1575, 210, QStringLiteral("文字にアンダーラインを付けます"));
    // On this page List1 holds the sizes and List2 the fonts. The link page's equivalents are
    // List4 and List3.
    List1 = sizeOrFontList(Frame4, QStringLiteral("List1"), fontSizeEntries(), 1635, 180, 930, 780, SizeTip);
    List2 = sizeOrFontList(Frame4, QStringLiteral("List2"), fontNames(), 2640, 180, 1350, 780, FontTip);

    Frame9 = placed(new QGroupBox(QStringLiteral("揃える方向"), p), QStringLiteral("Frame9"), 3090, 0, 1065,
                    675, AlignTip);
    Option17 = placed(new QRadioButton(QStringLiteral("左"), Frame9), QStringLiteral("Option17"), 30, 195,
                      510, 180);
    Option18 = placed(new QRadioButton(QStringLiteral("右"), Frame9), QStringLiteral("Option18"), 525, 210,
                      510, 180);
    Option19 = placed(new QRadioButton(QStringLiteral("中央"), Frame9), QStringLiteral("Option19"), 195, 435,
                      660, 180);
    Option17->setChecked(true);

    Text1 = placed(new QLineEdit(p), QStringLiteral("Text1"), 45, 1725, 2910, 270, TextTip);

    // The preview now shows this page's text and styles, and a choice in this font list sets
    // m_fontNumber.
    followPage(page1Controls());
}

void frmtextin::buildPage2()
{
    QWidget *p = Picture1;
    Frame2 = placed(new QGroupBox(QStringLiteral("線の位置"), p), QStringLiteral("Frame2"), 120, 30, 1455,
                    1785, QStringLiteral("線の位置を指定します"));
    Option3 = placed(new QRadioButton(QStringLiteral("上線(&U)"), Frame2), QStringLiteral("Option3"), 90, 225,
                     960, 180);
    Option4 = placed(new QRadioButton(QStringLiteral("下線(&O)"), Frame2), QStringLiteral("Option4"), 90, 525,
                     915, 180);
    Option5 = placed(new QRadioButton(QStringLiteral("右線(&R)"), Frame2), QStringLiteral("Option5"), 90, 825,
                     915, 180);
    Option6 = placed(new QRadioButton(QStringLiteral("左線(&L)"), Frame2), QStringLiteral("Option6"), 90,
                     1140, 915, 180);
    Option7 = placed(new QRadioButton(QStringLiteral("ボックス(&X)"), Frame2), QStringLiteral("Option7"), 90,
                     1440, 1140, 180);
    Option3->setChecked(true);
    Frame3 = placed(new QGroupBox(QStringLiteral("線の種類"), p), QStringLiteral("Frame3"), 1620, 30, 1395,
                    1785, QStringLiteral("線の種類を指定します"));
    Option8 = placed(new QRadioButton(QStringLiteral("普通線(&N)"), Frame3), QStringLiteral("Option8"), 90,
                     240, 1185, 225);
    Option9 = placed(new QRadioButton(QStringLiteral("太い線(&D)"), Frame3), QStringLiteral("Option9"), 90,
                     585, 1185, 225);
    Option10 = placed(new QRadioButton(QStringLiteral("二重線(&W)"), Frame3), QStringLiteral("Option10"), 90,
                      975, 1185, 225);
    Option11 = placed(new QRadioButton(QStringLiteral("影付き線(&S)"), Frame3), QStringLiteral("Option11"),
                      90, 1365, 1215, 225);
    Option8->setChecked(true);

    // Only the three kinds that the box position greys need the readable caption; Option11 is
    // never disabled.
    for (QRadioButton *kind : {Option8, Option9, Option10})
        keepGreyedCaptionReadable(kind);
    for (QRadioButton *position : {Option3, Option4, Option5, Option6, Option7}) {
        // Choosing Box greys Single, Thick and Double and forces Shadowed. Choosing any other
        // position enables them again but leaves Shadowed checked.
        connect(position, &QRadioButton::toggled, this, [this, position](bool on) {
            if (!on)
                return;
            const bool box = position == Option7;
            for (QRadioButton *kind : {Option8, Option9, Option10})
                kind->setEnabled(!box);
            if (box)
                Option11->setChecked(true);
        });
    }
}

void frmtextin::buildPage3()
{
    QWidget *p = Picture3;
    Frame5 = placed(new QGroupBox(QStringLiteral("色"), p), QStringLiteral("Frame5"), 0, 0, 3045, 675,
                    PaletteTip);
    // This palette's labels join page 1's in Label2, so the loop after it connects the labels of
    // both palettes to the same handler.
    for (PaletteLabel *l : buildPalette(Frame5, false, 195, m_choice.arrowLeft))
        Label2[l->index()] = l;
    for (PaletteLabel *l : Label2)
        connect(l, &PaletteLabel::pressed, this, &frmtextin::onPalettePress);
    // Draws m_choice on every label, so both palettes start showing the same cell.
    showChoice(Label2, m_choice);

    Frame6 = placed(new QGroupBox(QStringLiteral("リンク方法"), p), QStringLiteral("Frame6"), 30, 675, 1365,
                    960);
    Option13 = placed(new QRadioButton(QStringLiteral("ジャンプ"), Frame6), QStringLiteral("Option13"), 105,
                      300, 990, 240, QStringLiteral("ホットスポットの種類をジャンプに指定します"));
    Option14
        = placed(new QRadioButton(QStringLiteral("ポップアップ"), Frame6), QStringLiteral("Option14"), 105,
                 585, 1230, 240, QStringLiteral("ホットスポットの種類をホットスポットに指定します"));
    // The link page opens as a jump, in the normal form, with underline on.
    Option13->setChecked(true);
    Frame8 = placed(new QGroupBox(QStringLiteral("形"), p), QStringLiteral("Frame8"), 1395, 675, 885, 960);
    Option15 = placed(new QRadioButton(QStringLiteral("普通"), Frame8), QStringLiteral("Option15"), 45, 285,
                      735, 225, QStringLiteral("普通の文字でリンクするように設定します"));
    Option16 = placed(new QRadioButton(QStringLiteral("ボタン"), Frame8), QStringLiteral("Option16"), 45, 585,
                      795, 225, QStringLiteral("ボタンでリンクするように設定します"));
    Option15->setChecked(true);
    Check4 = placed(new QCheckBox(QStringLiteral("太字"), p), QStringLiteral("Check4"), 2355, 765, 705, 210,
                    QStringLiteral("文字を太くします"));
    Check5 = placed(new QCheckBox(QStringLiteral("斜体"), p), QStringLiteral("Check5"), 2355, 1065, 705, 210,
                    QStringLiteral("文字を斜めにします"));
    Check6 = placed(new QCheckBox(QStringLiteral("下線"), p), QStringLiteral("Check6"), 2355, 1380, 705, 210,
                    QStringLiteral("文字にアンダーラインを付けます"));
    Check6->setChecked(true);
    List4 = sizeOrFontList(p, QStringLiteral("List4"), fontSizeEntries(), 3075, 0, 1110, 600, SizeTip);
    List3 = sizeOrFontList(p, QStringLiteral("List3"), fontNames(), 3090, 600, 1110, 600, FontTip);
    Frame10 = placed(new QGroupBox(QStringLiteral("揃える方向"), p), QStringLiteral("Frame10"), 3090, 1245,
                     1065, 675, AlignTip);
    Option22 = placed(new QRadioButton(QStringLiteral("左"), Frame10), QStringLiteral("Option22"), 30, 210,
                      510, 180);
    Option21 = placed(new QRadioButton(QStringLiteral("右"), Frame10), QStringLiteral("Option21"), 525, 210,
                      510, 180);
    Option20 = placed(new QRadioButton(QStringLiteral("中央"), Frame10), QStringLiteral("Option20"), 195, 435,
                      660, 180);
    Option22->setChecked(true);
    Text3 = placed(new QLineEdit(p), QStringLiteral("Text3"), 15, 1695, 3045, 270, TextTip);

    // The button form greys the colour frame and the three style boxes, and the normal form
    // enables them again. The size, font, alignment and text controls stay usable either way.
    auto setStylesEnabled = [this](bool enabled) {
        for (QWidget *w : std::initializer_list<QWidget *>{Frame5, Check4, Check5, Check6})
            w->setEnabled(enabled);
    };
    connect(Option15, &QRadioButton::toggled, this, [setStylesEnabled](bool on) {
        if (on)
            setStylesEnabled(true);
    });
    connect(Option16, &QRadioButton::toggled, this, [setStylesEnabled](bool on) {
        if (on)
            setStylesEnabled(false);
    });
    followPage(page3Controls());
    // The controls that setStylesEnabled greys keep a readable caption on the silver ground.
    for (QWidget *w : std::initializer_list<QWidget *>{Frame5, Check4, Check5, Check6})
        keepGreyedCaptionReadable(w);
}

void frmtextin::buildPage4()
{
    // One row per button: its caption, its tip, its left edge in twips, and the dialog it asks for
    // next.
    const struct {
        const char *caption;
        const char *tip;
        int left;
        Next next;
    } buttons[3] = {
        {"インデント...", "インデントを挿入します", 90, Next::Indent},
        {"行間設定...", "行間設定をする関数を挿入します", 1440, Next::LineInterval},
        {"書式設定...", "書式を設定する命令を挿入します", 2790, Next::Format},
    };
    // The buttons are named Command3(0) to Command3(2), in the order of the table.
    for (int i = 0; i < 3; ++i) {
        auto *b = placed(new QPushButton(QString::fromUtf8(buttons[i].caption), Picture4),
                         QStringLiteral("Command3(%1)").arg(i), buttons[i].left, 75, 1350, 465);
        b->setToolTip(QString::fromUtf8(buttons[i].tip));
        b->setAutoDefault(true);
        const Next next = buttons[i].next;
        // The window closes as cancelled, so nothing is pasted; only m_next tells which dialog was
        // asked for.
        connect(b, &QPushButton::clicked, this, [this, next] {
            m_next = next;
            reject();
        });
        Command3[i] = b;
    }
}

void frmtextin::choosePage(Page page)
{
    QRadioButton *option = page == Page::Plain ? Option1
        : page == Page::Line                   ? Option2
        : page == Page::Link                   ? Option12
                                               : Option23;
    // setChecked on an option that is already checked raises no toggled signal, so in that case
    // the page rule is applied directly.
    if (option->isChecked())
        pageRule(page);
    else
        option->setChecked(true);
    // Opened on a page, the window opens on that page's option.
    option->setFocus();
}

void frmtextin::setSelectedText(const QString &text)
{
    // Both text boxes get the text, so the plain and link pages start from the same words
    // whichever is shown.
    Text1->setText(text);
    Text3->setText(text);
}

void frmtextin::pageRule(Page page)
{
    // Indexed by the Page value less one, so Plain, Line, Link and Other take the values 1 to 4.
    // For example, Link (3) picks Picture3.
    QWidget *const picture[] = {Picture2, Picture1, Picture3, Picture4};
    pages->setCurrentWidget(picture[int(page) - 1]);
    // The height depends on the page, while the width stays the one chosen when the window was
    // built.
    setFixedSize(m_width, Twips::toPixels(windowHeightTwips(page) - TitleBarTwips));
    // Only the plain and link pages have text to preview; for the other two pages the preview is
    // left as it was.
    if (page == Page::Plain)
        m_preview->showPage(page1Controls(), List2);
    else if (page == Page::Link)
        m_preview->showPage(page3Controls(), List2);
}

TextinBuilderPreview::Controls frmtextin::page1Controls() const
{
    // The fields run in this order: text, bold, italic, underline, sizes, fonts, then the left,
    // right and centre options.
    return {Text1, Check1, Check2, Check3, List1, List2, Option17, Option18, Option19};
}

TextinBuilderPreview::Controls frmtextin::page3Controls() const
{
    // The link page lists its alignment options by role, left, right, centre, which is Option22,
    // Option21, Option20 and not their numeric order.
    return {Text3, Check4, Check5, Check6, List4, List3, Option22, Option21, Option20};
}

void frmtextin::followPage(const TextinBuilderPreview::Controls &c)
{
    m_preview->follow(c);
    QListWidget *fonts = c.fonts;
    // m_fontNumber is one field shared by both pages, so it holds the font last chosen on either
    // list.
    onChoose(fonts, [this, fonts](const QListWidgetItem *item) {
        m_fontNumber = fontNumberOfRow(fonts->row(item));
    });
}

void frmtextin::onPalettePress(int index, Qt::MouseButton button)
{
    // The choice takes the press with whether it was the left button, and from it sets the chosen
    // cell and the arrow position.
    m_choice.press(index, button == Qt::LeftButton);
    // Both pages' arrows move to the same arrowLeft, each keeping its own height, so the two
    // palettes never disagree.
    for (int arrow : {LinkArrow, PlainArrow})
        Label2[arrow]->move(Twips::toPixels(m_choice.arrowLeft), Label2[arrow]->y());
    showChoice(Label2, m_choice);
    // The preview takes the colour of the label that was pressed.
    m_preview->setColour(labelColour(Label2[index]));
}

QString frmtextin::composeStatement() const
{
    // The page options are tested in order. If only the other page's option is checked, or none
    // is, the statement is empty.
    if (Option1->isChecked()) {
        TextinPlainState s;
        s.bold = Check1->isChecked();
        s.italic = Check2->isChecked();
        s.underline = Check3->isChecked();
        s.points = selectedSize(List1);
        s.fontNumber = m_fontNumber;
        s.colourCell = m_choice.cell;
        s.alignment = alignmentOf(Option17, Option18);
        s.text = Text1->text();
        return TextinState(s);
    }
    if (Option2->isChecked()) {
        LineinState s;
        const QRadioButton *positions[] = {Option3, Option4, Option5, Option6, Option7};
        const LinePosition positionValues[] = {LinePosition::Top, LinePosition::Bottom, LinePosition::Right,
                                               LinePosition::Left, LinePosition::Box};
        // The first checked position is taken. If none is checked, the field keeps LineinState's
        // own default.
        for (int i = 0; i < 5; ++i)
            if (positions[i]->isChecked()) {
                s.position = positionValues[i];
                break;
            }
        const QRadioButton *kinds[] = {Option8, Option9, Option10, Option11};
        const LineKind kindValues[]
            = {LineKind::Single, LineKind::Thick, LineKind::Double, LineKind::Shadowed};
        for (int i = 0; i < 4; ++i)
            if (kinds[i]->isChecked()) {
                s.kind = kindValues[i];
                break;
            }
        return Linein(s);
    }
    if (Option12->isChecked()) {
        LinkinState s;
        // Any state but Jump composes Popup, and any form but Button composes Normal.
        s.method = Option13->isChecked() ? LinkMethod::Jump : LinkMethod::Popup;
        s.form = Option16->isChecked() ? LinkForm::Button : LinkForm::Normal;
        s.bold = Check4->isChecked();
        s.italic = Check5->isChecked();
        s.underline = Check6->isChecked();
        s.points = selectedSize(List4);
        // The link uses the same colour cell as the plain page, because both read m_choice.
        s.colourCell = m_choice.cell;
        s.alignment = alignmentOf(Option22, Option21);
        s.text = Text3->text();
        return Linkin(s);
    }
    return QString();
}

void frmtextin::insert()
{
    PasteDelivery::Options options;
    // The clipboard is emptied before the statement is delivered, and the hourglass shows on the
    // owner window while it is pasted.
    options.clearClipboardFirst = true;
    options.hourglassOn = m_owner;
    Builders::insertAndClose(this, m_editor, composeStatement(), options);
}
