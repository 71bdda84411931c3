#pragma once

#include <QLabel>
#include <QList>

class QGroupBox;

// The palettes of the textin builder and the format dialog: their labels,
// built by the palette table, and the colour a pressed one stands for.

// One member of the control array Label2: a colour cell or an arrow. It
// reports which mouse button pressed it, since only the left one moves the
// arrows.
class PaletteLabel : public QLabel
{
    Q_OBJECT
public:
    PaletteLabel(int index, QWidget *parent);
    int index() const { return m_index; }

signals:
    void pressed(int index, Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_index;
};

// Builds the sixteen cells of one palette and its arrow inside frame: the
// plain page's cells (Label2(18)..(33), arrow Label2(17)) or the link page's
// (Label2(0)..(15), arrow Label2(16)), at the frame-relative places of the
// palette table. The arrow starts at arrowLeftTwips.
QList<PaletteLabel *> buildPalette(QWidget *frame, bool plainPage, int arrowTopTwips, int arrowLeftTwips);

// The colour a pressed label shows: a cell's fill, or for an arrow the
// button-face colour of its background.
QColor labelColour(const PaletteLabel *label);
