/*
 * Builds the colour cells and arrow of a palette as PaletteLabel children of one frame, and makes
 * them act as one keyboard stop. A press, Space or Enter emits pressed with the label's index. The
 * arrow keys move the focus in paletteLabels' order, and takeTabStop gives the Tab stop to one
 * label at a time. That label is the one showChoice marks chosen, or the one the focus moves into.
 * An accessibility factory, installed by the first label made, shows each label as a radio button
 * whose checked state follows isChosen.
 */
#include "palettewidgets.h"

#include "widgets/placetwips.h"
#include "statements/textintables.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

// The palettes' labels: the colour cells and arrows of the textin builder
// and the format dialog, placed by the palette table.
namespace {

// A label as a screen reader sees it: an option of its palette, chosen or
// not, that a press picks.
class PaletteLabelAccessible : public QAccessibleWidget
{
public:
    // The radio-button role makes a screen reader treat each label as one option of a group.
    explicit PaletteLabelAccessible(PaletteLabel *label) : QAccessibleWidget(label, QAccessible::RadioButton) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // The arrow keys reach every label of a palette that Tab reaches.
        const QList<PaletteLabel *> labels = widget()->parentWidget()->findChildren<PaletteLabel *>(
            QString(), Qt::FindDirectChildrenOnly);
        // This checks the sibling labels rather than this label's own policy. Only one of them is
        // a Tab stop at a time, yet the arrow keys can reach each one.
        s.focusable = std::any_of(labels.begin(), labels.end(),
                                  [](const PaletteLabel *l) { return l->focusPolicy() & Qt::TabFocus; });
        s.checkable = true;
        s.selectable = true;
        // Checked and selected both mirror isChosen, so a reader gets the same answer from either.
        s.checked = s.selected = label()->isChosen();
        return s;
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }

    // Press goes through pick, so a reader's press emits pressed with the left button, just as a
    // click does.
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            label()->pick();
        else if (action == setFocusAction())
            label()->setFocus(Qt::OtherFocusReason);
    }

    // No key is announced for either action, because the label handles the arrow keys and Space
    // itself.
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    PaletteLabel *label() const { return static_cast<PaletteLabel *>(widget()); }
};

// Qt asks this factory for each object's interface. It answers only for widgets whose class name
// is PaletteLabel and returns null for all others.
QAccessibleInterface *paletteLabelAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("PaletteLabel") && object && object->isWidgetType())
        return new PaletteLabelAccessible(static_cast<PaletteLabel *>(object));
    return nullptr;
}

}  // namespace

PaletteLabel::PaletteLabel(int index, QWidget *parent) : QLabel(parent), m_index(index)
{
    // The static's initializer runs once per process, so the first label constructed installs the
    // factory and later ones do not.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(paletteLabelAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // The object name carries the index; for example, index 5 gives Label2(5).
    setObjectName(QStringLiteral("Label2(%1)").arg(index));
    // Tab stops at one label of a palette, the chosen one (showChoice).
    setFocusPolicy(Qt::NoFocus);
}

void PaletteLabel::mousePressEvent(QMouseEvent *event)
{
    // Every button is reported with the index, and the listeners decide what each button does. The
    // base class then handles the press as usual.
    emit pressed(m_index, event->button());
    QLabel::mousePressEvent(event);
}

void PaletteLabel::pick()
{
    emit pressed(m_index, Qt::LeftButton);
}

void PaletteLabel::setChosen(bool chosen)
{
    // When the state does not change, this returns early: no tab stop moves and no accessibility
    // event is sent.
    if (chosen == m_chosen)
        return;
    m_chosen = chosen;
    if (chosen) {
        const QList<PaletteLabel *> labels = paletteLabels();
        // A newly chosen label takes the Tab stop only while no label of the palette has focus.
        // This way, choosing during arrow-key movement does not pull the stop away from the
        // focused label.
        if (std::none_of(labels.begin(), labels.end(), [](const PaletteLabel *l) { return l->hasFocus(); }))
            takeTabStop();
    }
    // Tells readers that the checked and selected states changed; they read the new values back
    // through state().
    QAccessible::State changed;
    changed.checked = changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

QList<PaletteLabel *> PaletteLabel::paletteLabels() const
{
    QList<PaletteLabel *> labels
        = parentWidget()->findChildren<PaletteLabel *>(QString(), Qt::FindDirectChildrenOnly);
    std::stable_sort(labels.begin(), labels.end(), [](const PaletteLabel *a, const PaletteLabel *b) {
        const bool aArrow = Textin::isArrow(a->index()), bArrow = Textin::isArrow(b->index());
        // Arrows sort after cells, and labels within each group sort by x, so the walk follows
        // screen order. For example, cells at x 0, 13 and 26 plus the arrow give the order 0, 13,
        // 26, arrow.
        return aArrow != bArrow ? bArrow : a->x() < b->x();
    });
    return labels;
}

void PaletteLabel::takeTabStop()
{
    // Sets the policy of every label in the palette, so afterwards only this one is a Tab stop.
    for (PaletteLabel *l : paletteLabels())
        l->setFocusPolicy(l == this ? Qt::TabFocus : Qt::NoFocus);
}

void PaletteLabel::keyPressEvent(QKeyEvent *event)
{
    // Shortcuts with Ctrl, Alt or Meta go to the base class, so the window's shortcuts still work
    // over the palette.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QLabel::keyPressEvent(event);
        return;
    }
    const QList<PaletteLabel *> labels = paletteLabels();
    const qsizetype at = labels.indexOf(this);
    qsizetype to = at;
    // Left/Up and Right/Down step one place, while Home and End jump to the ends. For example,
    // from the label at position 2 of 17, End moves to 16.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: to = at - 1; break;
    case Qt::Key_Right:
    case Qt::Key_Down: to = at + 1; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = labels.size() - 1; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter picks here rather than pressing the window's default button.
        pick();
        return;
    default: QLabel::keyPressEvent(event); return;
    }
    // A step before the first label or past the last does nothing; the movement does not wrap
    // around.
    if (to >= 0 && to < labels.size() && to != at) {
        labels[to]->takeTabStop();
        labels[to]->setFocus(Qt::OtherFocusReason);
    }
}

void PaletteLabel::focusInEvent(QFocusEvent *event)
{
    // A label focused by a click or by Tab becomes the stop, and it repaints to draw its focus
    // frame.
    takeTabStop();
    update();
    QLabel::focusInEvent(event);
}

void PaletteLabel::focusOutEvent(QFocusEvent *event)
{
    // Tab comes back to the chosen label, wherever the arrow keys left the focus.
    const QList<PaletteLabel *> labels = paletteLabels();
    // The stop moves back only when the focus has left the palette; a move to a sibling label
    // keeps the stop on that sibling.
    if (!labels.contains(QApplication::focusWidget()))
        for (PaletteLabel *l : labels)
            if (l->isChosen())
                l->takeTabStop();
    update();
    QLabel::focusOutEvent(event);
}

void PaletteLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // A frame inside the cell's border, light on a dark colour and dark on a light one.
    QPainter painter(this);
    // A lightness below 128 out of 255 counts as dark.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    painter.setPen(QPen(dark ? Qt::white : Qt::black, 1));
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
}

QList<PaletteLabel *> buildPalette(QWidget *frame, bool plainPage, int arrowTopTwips, int arrowLeftTwips)
{
    QList<PaletteLabel *> labels;
    // Places run from 1 to PaletteSize. The page decides which label index each place gets, and
    // Textin::Palette[place - 1] gives the place's colour.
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
        cell->setAccessibleName(Textin::colourName(place));
        // On the plain page the sixteenth cell is 225 twips wide instead of 195; every cell has
        // its top at 390 twips and is 195 twips high.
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
    // The arrow is filled with the style's button colour, which labelColour then reports for it.
    p.setColor(QPalette::Window, arrow->palette().color(QPalette::Button));
    arrow->setPalette(p);
    placeTwips(arrow, arrowLeftTwips, arrowTopTwips, 195, 195);
    labels << arrow;
    return labels;
}

void showChoice(const std::array<PaletteLabel *, Textin::LabelCount> &labels, const Textin::PaletteChoice &choice)
{
    // Null entries are skipped. Every other label is set chosen or not chosen, so an earlier
    // choice is cleared.
    for (PaletteLabel *label : labels)
        if (label)
            label->setChosen(choice.shownBy(label->index()));
}

QColor labelColour(const PaletteLabel *label)
{
    // This reads the Window colour that buildPalette set.
    return label->palette().color(QPalette::Window);
}
