#include "frmtextin.h"

#include "app/placetwips.h"
#include "editor/editcommands.h"
#include "editor/editortext.h"
#include "statements/palettewidgets.h"
#include "statements/textincompose.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

using namespace Textin;

namespace {

// The documented heights include the title bar; the client area is this much
// lower, so that the shorter window ends just below the buttons and hides the
// preview.
constexpr int TitleBarTwips = 330;
constexpr int WidthTwips = 6000;

const QString SizeTip = QStringLiteral("フォントサイズを選択します（場合によっては変更できないフォントもあります）");
const QString FontTip = QStringLiteral("Brisvaneで使用できるフォントリストです");
const QString AlignTip = QStringLiteral("左・右・中央揃えのいずれかに設定します");
const QString PaletteTip = QStringLiteral("カラーパネルをクリックして色を選択します");
const QString TextTip = QStringLiteral("挿入したい文字列を入力します");

template <class W>
W *place(W *w, const QString &name, int left, int top, int width, int height)
{
    w->setObjectName(name);
    placeTwips(w, left, top, width, height);
    return w;
}

QRadioButton *option(QWidget *parent, const QString &name, const QString &caption, int l, int t, int w,
                     int h, const QString &tip = {})
{
    auto *b = place(new QRadioButton(caption, parent), name, l, t, w, h);
    b->setToolTip(tip);
    return b;
}

QCheckBox *check(QWidget *parent, const QString &name, const QString &caption, const QString &tip, int l,
                 int t, int w, int h)
{
    auto *b = place(new QCheckBox(caption, parent), name, l, t, w, h);
    b->setToolTip(tip);
    return b;
}

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, const QString &tip, int l,
                 int t, int w, int h)
{
    auto *f = place(new QGroupBox(caption, parent), name, l, t, w, h);
    f->setToolTip(tip);
    return f;
}

QListWidget *list(QWidget *parent, const QString &name, const QStringList &entries, const QString &tip, int l,
                  int t, int w, int h)
{
    auto *lw = place(new QListWidget(parent), name, l, t, w, h);
    lw->addItems(entries);
    lw->setToolTip(tip);
    lw->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return lw;
}

QLineEdit *textBox(QWidget *parent, const QString &name, int l, int t, int w, int h)
{
    auto *e = place(new QLineEdit(parent), name, l, t, w, h);
    e->setToolTip(TextTip);
    return e;
}

Alignment alignmentOf(const QRadioButton *left, const QRadioButton *right)
{
    return left->isChecked() ? Alignment::Left : right->isChecked() ? Alignment::Right : Alignment::Centre;
}

Qt::Alignment qtAlignment(const QRadioButton *left, const QRadioButton *right)
{
    return left->isChecked() ? Qt::AlignLeft : right->isChecked() ? Qt::AlignRight : Qt::AlignHCenter;
}

int selectedSize(const QListWidget *sizes)
{
    const QListWidgetItem *item = sizes->currentItem();
    return item ? item->text().toInt() : FontSizes[DefaultSizeRow];
}

}  // namespace

frmtextin::frmtextin(QWidget *owner, EditorText *editor)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_editor(editor), m_owner(owner)
{
    setObjectName(QStringLiteral("frmtextin"));
    setWindowTitle(QStringLiteral("textin関数ダイアログボックス"));
    setModal(true);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    setAutoFillBackground(true);

    Label1 = place(new QLabel(QStringLiteral("textin関数に挿入したいテキストを選択、または入力して下さい。"), this),
                   QStringLiteral("Label1"), 240, 120, 3075, 375);
    Label1->setWordWrap(true);
    for (int i = 0; i < 2; ++i) {
        Line1[i] = place(new QFrame(this), QStringLiteral("Line1(%1)").arg(i), 3315, 255 + 15 * i,
                         WidthTwips - 3315, 15);
        QPalette p = Line1[i]->palette();
        p.setColor(QPalette::Window, i == 0 ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white));
        Line1[i]->setPalette(p);
        Line1[i]->setAutoFillBackground(true);
    }

    Option1 = option(this, QStringLiteral("Option1"), QStringLiteral("自分で指定(&T)"), 210, 585, 1425, 210,
                     QStringLiteral("単にテキストを挿入するときに使います"));
    Option2 = option(this, QStringLiteral("Option2"), QStringLiteral("線を挿入(&L)"), 210, 990, 1290, 210,
                     QStringLiteral("Brisvaneで使用できる線を挿入します"));
    Option12 = option(this, QStringLiteral("Option12"), QStringLiteral("リンク(&N)"), 210, 1380, 1035, 210,
                      QStringLiteral("ホットスポットを作成します"));
    Option23 = option(this, QStringLiteral("Option23"), QStringLiteral("その他(&E)"), 210, 1770, 1140, 240);

    Frame1 = frame(this, QStringLiteral("Frame1"), QStringLiteral("設定"), {}, 1665, 525, 4275, 2310);
    pages = place(new QStackedWidget(this), QStringLiteral("pages"), 1710, 780, 4170, 2025);
    Picture2 = new QWidget;
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture1 = new QWidget;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture3 = new QWidget;
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture4 = new QWidget;
    Picture4->setObjectName(QStringLiteral("Picture4"));
    for (QWidget *page : {Picture2, Picture1, Picture3, Picture4})
        pages->addWidget(page);

    Command1 = place(new QPushButton(QStringLiteral("挿入(&I)"), this), QStringLiteral("Command1"), 0, 2490, 825, 330);
    Command1->setDefault(true);
    Command1->setAutoDefault(true);
    Command2 = place(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), QStringLiteral("Command2"), 840, 2490, 825, 330);
    Command2->setAutoDefault(false);

    Label3 = place(new QLabel(PreviewSample, this), QStringLiteral("Label3"), 0, 2850, 5955, 690);
    Label3->setToolTip(QStringLiteral("設定した書式のプレビューです"));
    Label3->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label3->setAutoFillBackground(true);
    QPalette preview = Label3->palette();
    preview.setColor(QPalette::Window, Qt::white);
    preview.setColor(QPalette::WindowText, QColor::fromRgb(rgbFromBgr(0x0080FF80)));
    Label3->setPalette(preview);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    buildPage1();
    buildPage2();
    buildPage3();
    buildPage4();

    connect(Option1, &QRadioButton::toggled, this, [this](bool on) { if (on) pageRule(Page::Plain); });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) { if (on) pageRule(Page::Line); });
    connect(Option12, &QRadioButton::toggled, this, [this](bool on) { if (on) pageRule(Page::Link); });
    connect(Option23, &QRadioButton::toggled, this, [this](bool on) { if (on) pageRule(Page::Other); });
    connect(Command1, &QPushButton::clicked, this, &frmtextin::insert);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // Loading: colour place 4, size 11 on both size lists, font number 2,
    // then page 1.
    List1->setCurrentRow(DefaultSizeRow);
    List2->setCurrentRow(DefaultFontRow);
    List4->setCurrentRow(DefaultSizeRow);
    Option1->setChecked(true);
    pageRule(Page::Plain);

    if (owner) {
        const QRect r = owner->geometry();
        move(r.center() - rect().center());
    }
}

void frmtextin::buildPage1()
{
    QWidget *p = Picture2;
    Frame7 = frame(p, QStringLiteral("Frame7"), QStringLiteral("色"), PaletteTip, 60, 0, 3045, 675);
    for (PaletteLabel *l : buildPalette(Frame7, true, 180, m_choice.arrowLeft))
        Label2[l->index()] = l;

    Frame4 = frame(p, QStringLiteral("Frame4"), QStringLiteral("文字の書式"), {}, 60, 675, 4065, 1050);
    Check1 = check(Frame4, QStringLiteral("Check1"), QStringLiteral("太字関数（\\&b）"), QStringLiteral("文字を太くします"), 90, 255, 1575, 210);
    Check2 = check(Frame4, QStringLiteral("Check2"), QStringLiteral("斜体関数(\\&i)"), QStringLiteral("文字を斜めにします"), 90, 480, 1575, 210);
    Check3 = check(Frame4, QStringLiteral("Check3"), QStringLiteral("下線関数(&\\ul)"), QStringLiteral("文字にアンダーラインを付けます"), 90, 705, 1575, 210);
    List1 = list(Frame4, QStringLiteral("List1"), fontSizeEntries(), SizeTip, 1635, 180, 930, 780);
    List2 = list(Frame4, QStringLiteral("List2"), fontNames(), FontTip, 2640, 180, 1350, 780);

    Frame9 = frame(p, QStringLiteral("Frame9"), QStringLiteral("揃える方向"), AlignTip, 3090, 0, 1065, 675);
    Option17 = option(Frame9, QStringLiteral("Option17"), QStringLiteral("左"), 30, 195, 510, 180);
    Option18 = option(Frame9, QStringLiteral("Option18"), QStringLiteral("右"), 525, 210, 510, 180);
    Option19 = option(Frame9, QStringLiteral("Option19"), QStringLiteral("中央"), 195, 435, 660, 180);
    Option17->setChecked(true);

    Text1 = textBox(p, QStringLiteral("Text1"), 45, 1725, 2910, 270);

    connect(Text1, &QLineEdit::textChanged, this, &frmtextin::setPreviewCaption);
    connect(Check1, &QCheckBox::clicked, this, &frmtextin::toggleBold);
    connect(Check2, &QCheckBox::clicked, this, &frmtextin::toggleItalic);
    connect(Check3, &QCheckBox::clicked, this, &frmtextin::toggleUnderline);
    connect(List1, &QListWidget::currentRowChanged, this, [this] { setPreviewSize(selectedSize(List1)); });
    connect(List2, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        setPreviewFontName(List2->item(row)->text());
        m_fontNumber = fontNumberOfRow(row);
    });
    connect(Option17, &QRadioButton::clicked, this, [this] { setPreviewAlignment(Qt::AlignLeft); });
    connect(Option18, &QRadioButton::clicked, this, [this] { setPreviewAlignment(Qt::AlignRight); });
    connect(Option19, &QRadioButton::clicked, this, [this] { setPreviewAlignment(Qt::AlignHCenter); });
}

void frmtextin::buildPage2()
{
    QWidget *p = Picture1;
    Frame2 = frame(p, QStringLiteral("Frame2"), QStringLiteral("線の位置"), QStringLiteral("線の位置を指定します"), 120, 30, 1455, 1785);
    Option3 = option(Frame2, QStringLiteral("Option3"), QStringLiteral("上線(&U)"), 90, 225, 960, 180);
    Option4 = option(Frame2, QStringLiteral("Option4"), QStringLiteral("下線(&O)"), 90, 525, 915, 180);
    Option5 = option(Frame2, QStringLiteral("Option5"), QStringLiteral("右線(&R)"), 90, 825, 915, 180);
    Option6 = option(Frame2, QStringLiteral("Option6"), QStringLiteral("左線(&L)"), 90, 1140, 915, 180);
    Option7 = option(Frame2, QStringLiteral("Option7"), QStringLiteral("ボックス(&X)"), 90, 1440, 1140, 180);
    Option3->setChecked(true);
    Frame3 = frame(p, QStringLiteral("Frame3"), QStringLiteral("線の種類"), QStringLiteral("線の種類を指定します"), 1620, 30, 1395, 1785);
    Option8 = option(Frame3, QStringLiteral("Option8"), QStringLiteral("普通線(&N)"), 90, 240, 1185, 225);
    Option9 = option(Frame3, QStringLiteral("Option9"), QStringLiteral("太い線(&D)"), 90, 585, 1185, 225);
    Option10 = option(Frame3, QStringLiteral("Option10"), QStringLiteral("二重線(&W)"), 90, 975, 1185, 225);
    Option11 = option(Frame3, QStringLiteral("Option11"), QStringLiteral("影付き線(&S)"), 90, 1365, 1215, 225);
    Option8->setChecked(true);

    for (QRadioButton *position : {Option3, Option4, Option5, Option6, Option7}) {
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
    Frame5 = frame(p, QStringLiteral("Frame5"), QStringLiteral("色"), PaletteTip, 0, 0, 3045, 675);
    for (PaletteLabel *l : buildPalette(Frame5, false, 195, m_choice.arrowLeft))
        Label2[l->index()] = l;
    for (PaletteLabel *l : Label2)
        connect(l, &PaletteLabel::pressed, this, &frmtextin::onPalettePress);

    Frame6 = frame(p, QStringLiteral("Frame6"), QStringLiteral("リンク方法"), {}, 30, 675, 1365, 960);
    Option13 = option(Frame6, QStringLiteral("Option13"), QStringLiteral("ジャンプ"), 105, 300, 990, 240,
                      QStringLiteral("ホットスポットの種類をジャンプに指定します"));
    Option14 = option(Frame6, QStringLiteral("Option14"), QStringLiteral("ポップアップ"), 105, 585, 1230, 240,
                      QStringLiteral("ホットスポットの種類をホットスポットに指定します"));
    Option13->setChecked(true);
    Frame8 = frame(p, QStringLiteral("Frame8"), QStringLiteral("形"), {}, 1395, 675, 885, 960);
    Option15 = option(Frame8, QStringLiteral("Option15"), QStringLiteral("普通"), 45, 285, 735, 225,
                      QStringLiteral("普通の文字でリンクするように設定します"));
    Option16 = option(Frame8, QStringLiteral("Option16"), QStringLiteral("ボタン"), 45, 585, 795, 225,
                      QStringLiteral("ボタンでリンクするように設定します"));
    Option15->setChecked(true);
    Check4 = check(p, QStringLiteral("Check4"), QStringLiteral("太字"), QStringLiteral("文字を太くします"), 2355, 765, 705, 210);
    Check5 = check(p, QStringLiteral("Check5"), QStringLiteral("斜体"), QStringLiteral("文字を斜めにします"), 2355, 1065, 705, 210);
    Check6 = check(p, QStringLiteral("Check6"), QStringLiteral("下線"), QStringLiteral("文字にアンダーラインを付けます"), 2355, 1380, 705, 210);
    Check6->setChecked(true);
    List4 = list(p, QStringLiteral("List4"), fontSizeEntries(), SizeTip, 3075, 0, 1110, 600);
    List3 = list(p, QStringLiteral("List3"), fontNames(), FontTip, 3090, 600, 1110, 600);
    Frame10 = frame(p, QStringLiteral("Frame10"), QStringLiteral("揃える方向"), AlignTip, 3090, 1245, 1065, 675);
    Option22 = option(Frame10, QStringLiteral("Option22"), QStringLiteral("左"), 30, 210, 510, 180);
    Option21 = option(Frame10, QStringLiteral("Option21"), QStringLiteral("右"), 525, 210, 510, 180);
    Option20 = option(Frame10, QStringLiteral("Option20"), QStringLiteral("中央"), 195, 435, 660, 180);
    Option22->setChecked(true);
    Text3 = textBox(p, QStringLiteral("Text3"), 15, 1695, 3045, 270);

    auto setStylesEnabled = [this](bool enabled) {
        for (QWidget *w : std::initializer_list<QWidget *>{Frame5, Check4, Check5, Check6})
            w->setEnabled(enabled);
    };
    connect(Option15, &QRadioButton::toggled, this, [setStylesEnabled](bool on) { if (on) setStylesEnabled(true); });
    connect(Option16, &QRadioButton::toggled, this, [setStylesEnabled](bool on) { if (on) setStylesEnabled(false); });
    connect(Text3, &QLineEdit::textChanged, this, &frmtextin::setPreviewCaption);
    connect(Check4, &QCheckBox::clicked, this, &frmtextin::toggleBold);
    connect(Check5, &QCheckBox::clicked, this, &frmtextin::toggleItalic);
    connect(Check6, &QCheckBox::clicked, this, &frmtextin::toggleUnderline);
    connect(List4, &QListWidget::currentRowChanged, this, [this] { setPreviewSize(selectedSize(List4)); });
    connect(List3, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        setPreviewFontName(List3->item(row)->text());
        m_fontNumber = fontNumberOfRow(row);
    });
    connect(Option22, &QRadioButton::clicked, this, [this] { setPreviewAlignment(Qt::AlignLeft); });
    connect(Option21, &QRadioButton::clicked, this, [this] { setPreviewAlignment(Qt::AlignRight); });
    connect(Option20, &QRadioButton::clicked, this, [this] { setPreviewAlignment(Qt::AlignHCenter); });
}

void frmtextin::buildPage4()
{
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
    for (int i = 0; i < 3; ++i) {
        auto *b = place(new QPushButton(QString::fromUtf8(buttons[i].caption), Picture4),
                        QStringLiteral("Command3(%1)").arg(i), buttons[i].left, 75, 1350, 465);
        b->setToolTip(QString::fromUtf8(buttons[i].tip));
        b->setAutoDefault(false);
        const Next next = buttons[i].next;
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
                           : page == Page::Line ? Option2
                           : page == Page::Link ? Option12
                                                : Option23;
    if (option->isChecked())
        pageRule(page);
    else
        option->setChecked(true);
}

void frmtextin::setSelectedText(const QString &text)
{
    Text1->setText(text);
    Text3->setText(text);
}

void frmtextin::pageRule(Page page)
{
    QWidget *const picture[] = {Picture2, Picture1, Picture3, Picture4};
    pages->setCurrentWidget(picture[int(page) - 1]);
    setFixedSize(Twips::toPixels(WidthTwips), Twips::toPixels(windowHeightTwips(page) - TitleBarTwips));
    if (page == Page::Plain)
        previewFromPage1();
    else if (page == Page::Link)
        previewFromPage3();
}

void frmtextin::previewFromPage1()
{
    QFont f = Label3->font();
    if (const QListWidgetItem *font = List2->currentItem())
        f.setFamily(font->text());
    f.setPointSize(selectedSize(List1));
    f.setBold(Check1->isChecked());
    f.setItalic(Check2->isChecked());
    f.setUnderline(Check3->isChecked());
    Label3->setFont(f);
    setPreviewAlignment(qtAlignment(Option17, Option18));
    setPreviewCaption(Text1->text());
}

void frmtextin::previewFromPage3()
{
    // The font name comes from page 1's list: the link statement has none.
    QFont f = Label3->font();
    if (const QListWidgetItem *font = List2->currentItem())
        f.setFamily(font->text());
    f.setPointSize(selectedSize(List4));
    f.setBold(Check4->isChecked());
    f.setItalic(Check5->isChecked());
    f.setUnderline(Check6->isChecked());
    Label3->setFont(f);
    setPreviewAlignment(qtAlignment(Option22, Option21));
    setPreviewCaption(Text3->text());
}

void frmtextin::setPreviewCaption(const QString &text)
{
    Label3->setText(previewCaption(text));
}

void frmtextin::setPreviewFontName(const QString &name)
{
    QFont f = Label3->font();
    f.setFamily(name);
    Label3->setFont(f);
}

void frmtextin::setPreviewSize(int points)
{
    QFont f = Label3->font();
    f.setPointSize(points);
    Label3->setFont(f);
}

void frmtextin::toggleBold()
{
    QFont f = Label3->font();
    f.setBold(!f.bold());
    Label3->setFont(f);
}

void frmtextin::toggleItalic()
{
    QFont f = Label3->font();
    f.setItalic(!f.italic());
    Label3->setFont(f);
}

void frmtextin::toggleUnderline()
{
    QFont f = Label3->font();
    f.setUnderline(!f.underline());
    Label3->setFont(f);
}

void frmtextin::setPreviewAlignment(Qt::Alignment alignment)
{
    Label3->setAlignment(alignment | Qt::AlignTop);
}

void frmtextin::onPalettePress(int index, Qt::MouseButton button)
{
    m_choice.press(index, button == Qt::LeftButton);
    for (int arrow : {LinkArrow, PlainArrow})
        Label2[arrow]->move(Twips::toPixels(m_choice.arrowLeft), Label2[arrow]->y());
    QPalette p = Label3->palette();
    p.setColor(QPalette::WindowText, labelColour(Label2[index]));
    Label3->setPalette(p);
}

QString frmtextin::composeStatement() const
{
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
        for (int i = 0; i < 5; ++i)
            if (positions[i]->isChecked()) {
                s.position = positionValues[i];
                break;
            }
        const QRadioButton *kinds[] = {Option8, Option9, Option10, Option11};
        const LineKind kindValues[] = {LineKind::Single, LineKind::Thick, LineKind::Double, LineKind::Shadowed};
        for (int i = 0; i < 4; ++i)
            if (kinds[i]->isChecked()) {
                s.kind = kindValues[i];
                break;
            }
        return Linein(s);
    }
    if (Option12->isChecked()) {
        LinkinState s;
        s.method = Option13->isChecked() ? LinkMethod::Jump : LinkMethod::Popup;
        s.form = Option16->isChecked() ? LinkForm::Button : LinkForm::Normal;
        s.bold = Check4->isChecked();
        s.italic = Check5->isChecked();
        s.underline = Check6->isChecked();
        s.points = selectedSize(List4);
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
    options.clearClipboardFirst = true;
    options.hourglassOn = m_owner;
    options.builderToClose = nullptr;
    const QString statement = composeStatement();
    accept();
    PasteDelivery::deliver(m_editor, statement, options);
}
