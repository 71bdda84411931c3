#pragma once

#include <QAbstractItemView>

// A list of entries of different heights that lays out only what it shows.
// Its place is an entry at the top and how far that entry is scrolled out
// of view; the scroll bar counts entries, a wheel or a drag within a tall
// entry moves by pixels. Heights come from the delegate and are asked only
// of the entries drawn, of those a scroll passes over, and of the last few
// (to know how far the list may go), so a change anywhere costs the entries
// in view, not the whole list.
class PreviewList : public QAbstractItemView
{
    Q_OBJECT
public:
    explicit PreviewList(QWidget *parent = nullptr);

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    void setModel(QAbstractItemModel *model) override;
    void reset() override;

    // The entry at the top and the pixels of it scrolled out of view.
    int topRow() const { return m_top.row; }
    int topOffset() const { return m_top.offset; }

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override { return 0; }
    bool isIndexHidden(const QModelIndex &) const override { return false; }
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    // A screen reader hears the row the keys move to.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    struct Place {
        int row = 0;
        int offset = 0;  // pixels of the row above the view's top
        bool operator<(const Place &o) const { return row != o.row ? row < o.row : offset < o.offset; }
    };

    int rows() const;
    int heightOf(int row) const;
    // The place at which the last entry's bottom meets the view's bottom.
    Place lastPlace() const;
    // Moves the top to place, kept between the first entry and lastPlace().
    void setTop(Place place);
    void scrollByPixels(int pixels);
    void showTopOnBar();
    // Calls f(row, rect) for each entry in view, from the top, until f says stop.
    template<typename F>
    void forEachShown(F f) const;

    Place m_top;
    bool m_settingBar = false;
    int m_wheelRest = 0;
    QMetaObject::Connection m_removed;  // wheel pixels not yet scrolled
};
