/*
 * Shows the preview model's rows as entries of varying height, scrolled by a top place: a row plus
 * the pixels of it hidden above the view. forEachShown walks down from that place and asks
 * heightOf for each row. Painting, hit tests, visual rects and selection all go through it, so
 * only entries in view are measured. The scroll bar counts whole rows; updateGeometries and
 * showTopOnBar set it with m_settingBar on, so scrollContentsBy ignores those changes. Model
 * inserts and removals shift the top place to keep the same entry in view.
 */
#include "previewlist.h"

#include "statements/previewaccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

// The preview's list: places, scrolling and painting of only the entries
// that are shown.

PreviewList::PreviewList(QWidget *parent) : QAbstractItemView(parent)
{
    // Entries span the viewport's width, so the list never scrolls sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Every list calls install, but only the first call installs the factory.
    PreviewAccessible::install();
}

int PreviewList::rows() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int PreviewList::heightOf(int row) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The delegate is asked at the viewport's width, so the height follows wrapping at that width.
    // A hint below 1 still counts as 1 pixel, which keeps the scrolling loops moving.
    option.rect = QRect(0, 0, viewport()->width(), 0);
    const QModelIndex index = model()->index(row, 0, rootIndex());
    return std::max(1, itemDelegateForIndex(index)->sizeHint(option, index).height());
}

template<typename F>
void PreviewList::forEachShown(F f) const
{
    const int count = rows();
    const int width = viewport()->width();
    const int bottom = viewport()->height();
    // The walk starts above the viewport by the hidden part of the top entry. For example, with
    // top {row 4, offset 10}, row 4 is drawn at y = -10.
    int y = -m_top.offset;
    for (int row = m_top.row; row < count && y < bottom; ++row) {
        const int height = heightOf(row);
        // A false return from the callback ends the walk early. The walk also ends after the last
        // row, or once y reaches the view's bottom.
        if (!f(row, QRect(0, y, width, height)))
            return;
        y += height;
    }
}

PreviewList::Place PreviewList::lastPlace() const
{
    const int count = rows();
    int room = viewport()->height();
    for (int row = count - 1; row >= 0; --row) {
        const int height = heightOf(row);
        // Walks up from the last row, taking each row's height from the viewport's height. The row
        // that cannot fit in what is left becomes the farthest top, offset by the part that does
        // not fit. For example, with a 100-pixel view and rows 40 high, rows 9 and 8 use 80 and
        // row 7 gives {7, 20}.
        if (height >= room)
            return {row, height - room};
        room -= height;
    }
    // When every entry fits, the last place is the first row at offset 0.
    return {};
}

void PreviewList::setTop(Place place)
{
    const Place last = lastPlace();
    // A place past the last place is pulled back to it; after that, a negative row or offset
    // becomes {0, 0}.
    if (last < place)
        place = last;
    if (place.row < 0 || place.offset < 0)
        place = {};
    // An unchanged place returns early, with no bar update and no repaint.
    if (place.row == m_top.row && place.offset == m_top.offset)
        return;
    m_top = place;
    showTopOnBar();
    viewport()->update();
}

void PreviewList::showTopOnBar()
{
    // At the end the bar is at its end, though the last entry at the top
    // may be scrolled partly out of view.
    m_settingBar = true;
    // m_settingBar keeps scrollContentsBy from feeding this value back into setTop.
    verticalScrollBar()->setValue(m_top < lastPlace() ? m_top.row : verticalScrollBar()->maximum());
    m_settingBar = false;
}

void PreviewList::updateGeometries()
{
    const Place last = lastPlace();
    // A last place with an offset needs one more bar step to reach it. For example, a last place
    // of {7, 20} gives a range of 0 to 8.
    const int maximum = last.row + (last.offset > 0 ? 1 : 0);
    m_settingBar = true;
    verticalScrollBar()->setRange(0, maximum);
    verticalScrollBar()->setSingleStep(1);
    int shown = 0;
    // Counts the entries in view, stopping at 1000. The page step is one less than that, so paging
    // keeps one entry in sight.
    forEachShown([&](int, const QRect &) { return ++shown < 1000; });
    verticalScrollBar()->setPageStep(std::max(1, shown - 1));
    m_settingBar = false;
    // If the model shrank or entries got shorter, the top may lie past the last place, so it is
    // pulled back.
    if (last < m_top)
        m_top = last;
    showTopOnBar();
    QAbstractItemView::updateGeometries();
}

void PreviewList::scrollContentsBy(int, int)
{
    if (m_settingBar)
        return;
    // The bar moves in whole rows, so moving it puts the chosen row's top at the view's top.
    setTop({verticalScrollBar()->value(), 0});
}

void PreviewList::scrollByPixels(int pixels)
{
    Place place = m_top;
    place.offset += pixels;
    // A negative offset borrows the heights of the rows above. It stops at row 0, where the final
    // max turns any rest into 0.
    while (place.offset < 0 && place.row > 0) {
        --place.row;
        place.offset += heightOf(place.row);
    }
    const int count = rows();
    // A positive offset moves down past whole rows while later rows remain. The last row keeps any
    // excess, which setTop then clamps to the last place.
    while (place.offset > 0 && place.row < count - 1) {
        const int height = heightOf(place.row);
        if (place.offset < height)
            break;
        place.offset -= height;
        ++place.row;
    }
    setTop({place.row, std::max(0, place.offset)});
}

void PreviewList::wheelEvent(QWheelEvent *event)
{
    QPoint pixels = event->pixelDelta();
    if (pixels.isNull()) {
        m_wheelRest += event->angleDelta().y();
        // Every 120 units of angle delta make one notch. The remainder is kept, so small steps
        // from fine wheels add up; for example, 50 then 80 gives one notch and keeps 10.
        const int notches = m_wheelRest / 120;
        m_wheelRest -= notches * 120;
        // Each notch scrolls the system's lines per notch times the font's line spacing.
        pixels = QPoint(0, notches * QApplication::wheelScrollLines() * fontMetrics().lineSpacing());
    }
    if (pixels.y() != 0)
        scrollByPixels(-pixels.y());
    event->accept();
}

void PreviewList::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QItemSelectionModel *selection = selectionModel();
    const QModelIndex current = currentIndex();
    forEachShown([&](int row, const QRect &rect) {
        // Entries outside the damaged area are not painted, but the walk goes on.
        if (!rect.intersects(event->rect()))
            return true;
        const QModelIndex index = model()->index(row, 0, rootIndex());
        QStyleOptionViewItem o = option;
        o.rect = rect;
        if (selection && selection->isSelected(index))
            o.state |= QStyle::State_Selected;
        // The current row gets the focus state whether or not the list itself has focus.
        if (index == current)
            o.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, o, index);
        return true;
    });
}

QRect PreviewList::visualRect(const QModelIndex &index) const
{
    QRect found;
    // Rows above the top have no rect. Rows below the view leave found empty, because the walk
    // ends before reaching them.
    if (!index.isValid() || index.row() < m_top.row)
        return found;
    forEachShown([&](int row, const QRect &rect) {
        if (row == index.row())
            found = rect;
        // The walk stops once the requested row has been reached.
        return row < index.row();
    });
    return found;
}

QModelIndex PreviewList::indexAt(const QPoint &point) const
{
    QModelIndex found;
    forEachShown([&](int row, const QRect &rect) {
        if (rect.contains(point))
            found = model()->index(row, 0, rootIndex());
        // The walk stops at the first entry that contains the point.
        return !found.isValid();
    });
    return found;
}

void PreviewList::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.row() >= rows())
        return;
    const int row = index.row();
    const int height = heightOf(row);
    int room = viewport()->height();
    const QRect shown = visualRect(index);
    // An entry counts as whole when both its top and its bottom lie inside the viewport.
    const bool whole = shown.isValid() && shown.top() >= 0 && shown.bottom() < room;
    if (hint == EnsureVisible && whole)
        return;
    // An entry at least as tall as the view goes to the top, as does a row above the top or a top
    // row that is partly hidden.
    if (hint == PositionAtTop || height >= room || row < m_top.row || (row == m_top.row && m_top.offset > 0)) {
        setTop({row, 0});
        return;
    }
    if (hint == PositionAtCenter)
        room = (room + height) / 2;
    // The entry's bottom at the view's bottom (or its middle at the middle).
    int above = room - height;
    int top = row;
    // Walks up, taking the heights of earlier rows until the space is used up; any overshoot
    // becomes the hidden offset of the new top. For example, with above at 50 and rows 40 high,
    // two rows up leaves -30, so the top is at offset 30.
    while (top > 0 && above > 0) {
        --top;
        above -= heightOf(top);
    }
    setTop({top, std::max(0, -above)});
}

QModelIndex PreviewList::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int count = rows();
    if (count == 0)
        return {};
    // Without a current row, cursor moves start from the top row.
    const int row = currentIndex().isValid() ? currentIndex().row() : m_top.row;
    int shown = 0;
    forEachShown([&](int, const QRect &) { return ++shown < 1000; });
    int to = row;
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious: to = row - 1; break;
    case MoveDown:
    case MoveNext: to = row + 1; break;
    // A page is one less than the number of entries shown, matching the bar's page step. Every
    // result is clamped to the existing rows.
    case MovePageUp: to = row - std::max(1, shown - 1); break;
    case MovePageDown: to = row + std::max(1, shown - 1); break;
    case MoveHome: to = 0; break;
    case MoveEnd: to = count - 1; break;
    default: break;
    }
    return model()->index(std::clamp(to, 0, count - 1), 0, rootIndex());
}

void PreviewList::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    int first = -1, last = -1;
    const QRect area = rect.normalized();
    forEachShown([&](int row, const QRect &r) {
        // An area one pixel high or less may not intersect any entry, so the entry containing its
        // top-left corner is taken instead.
        if (r.intersects(area) || (area.height() <= 1 && r.contains(area.topLeft()))) {
            first = first < 0 ? row : first;
            last = row;
        }
        return true;
    });
    QItemSelection chosen;
    // One range runs from the first hit to the last. With no hit, an empty selection still goes to
    // select, so a Clear flag still clears.
    if (first >= 0)
        chosen.select(model()->index(first, 0, rootIndex()), model()->index(last, 0, rootIndex()));
    selectionModel()->select(chosen, command);
}

QRegion PreviewList::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    // Only entries in view add to the region.
    forEachShown([&](int row, const QRect &rect) {
        for (const QItemSelectionRange &range : selection)
            if (range.top() <= row && row <= range.bottom())
                region += rect;
        return true;
    });
    return region;
}

void PreviewList::setModel(QAbstractItemModel *model)
{
    // The connection to the old model is dropped first, so removals there no longer touch this
    // list.
    disconnect(m_removed);
    QAbstractItemView::setModel(model);
    if (model)
        m_removed = connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
            updateGeometries();
            viewport()->update();
        });
}

void PreviewList::reset()
{
    // A reset starts the view at the first entry.
    m_top = {};
    QAbstractItemView::reset();
    updateGeometries();
}

void PreviewList::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    // The base class would ask the place of every changed entry; a change of
    // many (the line numbers below an edit) repaints what is in view instead.
    if (topLeft == bottomRight)
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    // A changed look may change an entry's height: the entries below it in
    // view move, and how far the list may go.
    if (bottomRight.row() >= m_top.row)
        viewport()->update();
    updateGeometries();
}

void PreviewList::rowsInserted(const QModelIndex &parent, int start, int end)
{
    // The entry at the top stays there.
    if (!parent.isValid() && (start < m_top.row || (start == m_top.row && (m_top.row > 0 || m_top.offset > 0))))
        m_top.row += end - start + 1;
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    viewport()->update();
}

void PreviewList::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    if (!parent.isValid()) {
        // Removing rows above the top moves the top up by their count. Removing the top row itself
        // puts the top at the first removed row's position, at offset 0.
        if (end < m_top.row)
            m_top.row -= end - start + 1;
        else if (start <= m_top.row)
            m_top = {start, 0};
    }
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    viewport()->update();
}

void PreviewList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QAbstractItemView::currentChanged(current, previous);
    // A focus move is announced only while a reader is active and the list has focus, with the row
    // as the child.
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
}

void PreviewList::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.selected = true;
    // Sends one selected-state event for each changed row, deselected rows first.
    for (const QItemSelection *rows : {&deselected, &selected})
        for (const QModelIndex &index : rows->indexes()) {
            QAccessibleStateChangeEvent event(this, changed);
            event.setChild(index.row());
            QAccessible::updateAccessibility(&event);
        }
}
