#pragma once

#include "statements/textintables.h"

#include <QLabel>
#include <QList>
#include <array>

class QGroupBox;

// The palettes of the textin builder and the format dialog: their labels,
// built by the palette table, and the colour a pressed one stands for.

// One member of the control array Label2: a colour cell or an arrow. It
// reports which mouse button pressed it, since only the left one moves the
// arrows. The labels of one palette are one stop of the Tab key: the arrow
// keys move between them, Space or Enter picks the focused one as a left
// click does. Screen readers see each as an option that is chosen or not.
class PaletteLabel : public QLabel
{
    Q_OBJECT
public:
    PaletteLabel(int index, QWidget *parent);
    int index() const { return m_index; }

    bool isChosen() const { return m_chosen; }
    void setChosen(bool chosen);
    // What Space, Enter and a screen reader's press do: a left click.
    void pick();

signals:
    void pressed(int index, Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // This palette's labels in the order the arrow keys walk: the cells
    // from left to right, then the arrow.
    QList<PaletteLabel *> paletteLabels() const;
    // Makes this label the one Tab stops at in its palette.
    void takeTabStop();

    int m_index;
    bool m_chosen = false;
};

// Builds the sixteen cells of one palette and its arrow inside frame: the
// plain page's cells (Label2(18)..(33), arrow Label2(17)) or the link page's
// (Label2(0)..(15), arrow Label2(16)), at the frame-relative places of the
// palette table. The arrow starts at arrowLeftTwips.
QList<PaletteLabel *> buildPalette(QWidget *frame, bool plainPage, int arrowTopTwips, int arrowLeftTwips);

// Marks the labels that stand for the choice as chosen, the others not
// (null entries, labels a window does not have, are passed over).
void showChoice(const std::array<PaletteLabel *, Textin::LabelCount> &labels, const Textin::PaletteChoice &choice);

// The colour a pressed label shows: a cell's fill, or for an arrow the
// button-face colour of its background.
QColor labelColour(const PaletteLabel *label);
