#include "textinbuilderpreview.h"

#include "widgets/dialogparts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

// The preview of the textin builder: it takes each click and choice of the
// page's controls at once, and reads them all again when a page is chosen.
namespace {

int selectedSize(const QListWidget *sizes)
{
    const QListWidgetItem *item = sizes->currentItem();
    return item ? item->text().toInt() : Textin::FontSizes[Textin::DefaultSizeRow];
}

Qt::Alignment qtAlignment(const QRadioButton *left, const QRadioButton *right)
{
    return left->isChecked() ? Qt::AlignLeft : right->isChecked() ? Qt::AlignRight : Qt::AlignHCenter;
}

} // namespace

TextinBuilderPreview::TextinBuilderPreview(QLabel *label) : m_label(label)
{
    // A plain frame would be drawn in the text colour; the preview's text
    // takes the chosen colour, its frame stays the ordinary dark line. A
    // widget with a style sheet no longer fills itself from its palette, so
    // the sheet paints the white background along with the frame.
    m_label->setStyleSheet(
        QStringLiteral("QLabel#Label3 { border: 1px solid #000000; background-color: #ffffff; }"));
    QPalette preview = m_label->palette();
    preview.setColor(QPalette::WindowText, QColor::fromRgb(Textin::rgbFromBgr(0x0080FF80)));
    m_label->setPalette(preview);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TextinBuilderPreview::follow(const Controls &c)
{
    QLabel *const label = m_label;
    QObject::connect(c.text, &QLineEdit::textChanged, label, [this](const QString &text) { setCaption(text); });
    QObject::connect(c.bold, &QCheckBox::clicked, label, [this](bool on) {
        m_style.bold = on;
        showFont();
    });
    QObject::connect(c.italic, &QCheckBox::clicked, label, [this](bool on) {
        m_style.italic = on;
        showFont();
    });
    QObject::connect(c.underline, &QCheckBox::clicked, label, [this](bool on) {
        m_style.underline = on;
        showFont();
    });
    DialogParts::onChoose(c.sizes, [this](const QListWidgetItem *item) {
        m_style.points = item->text().toInt();
        showFont();
    });
    DialogParts::onChoose(c.fonts, [this](const QListWidgetItem *item) {
        m_style.family = item->text();
        showFont();
    });
    QObject::connect(c.left, &QRadioButton::clicked, label, [this] { setAlignment(Qt::AlignLeft); });
    QObject::connect(c.right, &QRadioButton::clicked, label, [this] { setAlignment(Qt::AlignRight); });
    QObject::connect(c.centre, &QRadioButton::clicked, label, [this] { setAlignment(Qt::AlignHCenter); });
}

void TextinBuilderPreview::showPage(const Controls &c, const QListWidget *fontNames)
{
    if (const QListWidgetItem *font = fontNames->currentItem())
        m_style.family = font->text();
    m_style.points = selectedSize(c.sizes);
    m_style.bold = c.bold->isChecked();
    m_style.italic = c.italic->isChecked();
    m_style.underline = c.underline->isChecked();
    showFont();
    setAlignment(qtAlignment(c.left, c.right));
    setCaption(c.text->text());
}

void TextinBuilderPreview::setColour(const QColor &colour)
{
    QPalette p = m_label->palette();
    p.setColor(QPalette::WindowText, colour);
    m_label->setPalette(p);
}

void TextinBuilderPreview::setCaption(const QString &text)
{
    m_label->setText(Textin::previewCaption(text));
}

void TextinBuilderPreview::showFont()
{
    // The builder's own font underneath: the preview differs from it only
    // in what the page's controls choose.
    QFont f = m_label->parentWidget()->font();
    f.setFamily(m_style.family);
    f.setPointSize(m_style.points);
    f.setBold(m_style.bold);
    f.setItalic(m_style.italic);
    f.setUnderline(m_style.underline);
    m_label->setFont(f);
}

void TextinBuilderPreview::setAlignment(Qt::Alignment alignment)
{
    m_label->setAlignment(alignment | Qt::AlignTop);
}
