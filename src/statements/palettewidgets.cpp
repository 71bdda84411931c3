#include "palettewidgets.h"

#include "widgets/placetwips.h"
#include "statements/textintables.h"

#include <QMouseEvent>

// The palettes' labels: the colour cells and arrows of the textin builder
// and the format dialog, placed by the palette table.
namespace {

// What a screen reader says for each cell, in place order.
const char *const ColourNames[Textin::PaletteSize] = {
    "黒", "青", "水色", "薄い緑", "赤紫", "赤", "黄", "白", "紺", "青緑", "緑", "紫", "茶", "オリーブ", "灰色", "銀色",
};

}  // namespace

PaletteLabel::PaletteLabel(int index, QWidget *parent) : QLabel(parent), m_index(index)
{
    setObjectName(QStringLiteral("Label2(%1)").arg(index));
}

void PaletteLabel::mousePressEvent(QMouseEvent *event)
{
    emit pressed(m_index, event->button());
    QLabel::mousePressEvent(event);
}

QList<PaletteLabel *> buildPalette(QWidget *frame, bool plainPage, int arrowTopTwips, int arrowLeftTwips)
{
    QList<PaletteLabel *> labels;
    for (int place = 1; place <= Textin::PaletteSize; ++place) {
        const int index = plainPage ? Textin::plainCell(place) : Textin::linkCell(place);
        auto *cell = new PaletteLabel(index, frame);
        cell->setFrameStyle(QFrame::Box | QFrame::Plain);
        cell->setLineWidth(1);
        QPalette p = cell->palette();
        p.setColor(QPalette::Window, QColor::fromRgb(Textin::Palette[place - 1]));
        p.setColor(QPalette::WindowText, Qt::black);
        cell->setPalette(p);
        cell->setAutoFillBackground(true);
        cell->setAccessibleName(QString::fromUtf8(ColourNames[place - 1]));
        const int width = plainPage && place == 16 ? 225 : 195;
        placeTwips(cell, *Textin::cellLeftTwips(index), 390, width, 195);
        labels << cell;
    }
    auto *arrow = new PaletteLabel(plainPage ? Textin::PlainArrow : Textin::LinkArrow, frame);
    arrow->setText(QStringLiteral("↓"));
    // Pressed, it leaves the colour out of the statement.
    arrow->setAccessibleName(QStringLiteral("色を指定しない"));
    // Drawn low in its label, clear of the frame's caption above it.
    arrow->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    arrow->setAutoFillBackground(true);
    QPalette p = arrow->palette();
    p.setColor(QPalette::Window, arrow->palette().color(QPalette::Button));
    arrow->setPalette(p);
    placeTwips(arrow, arrowLeftTwips, arrowTopTwips, 195, 195);
    labels << arrow;
    return labels;
}

QColor labelColour(const PaletteLabel *label)
{
    return label->palette().color(QPalette::Window);
}
