#include "statements/previewlist.h"

#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>

// Entries whose heights the test chooses (the number in the entry's text),
// counting how often a height is asked.
class HeightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    mutable int asked = 0;
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        ++asked;
        return {100, index.data().toInt()};
    }
};

class tst_previewlist : public QObject
{
    Q_OBJECT
private slots:
    void anEntryScrolledToIsWhollyInView();
    void theTopEntryStaysWhenRowsComeAndGoAbove();
    void aTallEntryScrollsByPixelsAndTheEndHolds();
    void aChangeOfEveryEntryMeasuresOnlyThoseInView();

private:
    struct Fixture {
        QStandardItemModel model;
        PreviewList list;
        HeightDelegate *delegate = new HeightDelegate(&list);
        explicit Fixture(const QList<int> &heights)
        {
            for (int h : heights)
                model.appendRow(new QStandardItem(QString::number(h)));
            list.setItemDelegate(delegate);
            list.setModel(&model);
            list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            list.resize(200, 200);
            list.show();
        }
        int viewHeight() const { return list.viewport()->height(); }
        QRect rectOf(int row) const { return list.visualRect(model.index(row, 0)); }
    };
};

void tst_previewlist::anEntryScrolledToIsWhollyInView()
{
    Fixture f(QList<int>(1000, 30));
    QVERIFY(QTest::qWaitForWindowExposed(&f.list));
    QCOMPARE(f.rectOf(0), QRect(0, 0, f.list.viewport()->width(), 30));
    QVERIFY(!f.rectOf(500).isValid());

    // Below the view: its bottom comes to the view's bottom.
    f.list.scrollTo(f.model.index(500, 0));
    QCOMPARE(f.rectOf(500).bottom(), f.viewHeight() - 1);
    // Already in view: nothing moves.
    const int top = f.list.topRow();
    f.list.scrollTo(f.model.index(499, 0));
    QCOMPARE(f.list.topRow(), top);
    // Above the view: it comes to the top.
    f.list.scrollTo(f.model.index(20, 0));
    QCOMPARE(f.list.topRow(), 20);
    QCOMPARE(f.rectOf(20).top(), 0);
    // The scroll bar counts entries; at its end the last entry ends the view.
    f.list.verticalScrollBar()->setValue(f.list.verticalScrollBar()->maximum());
    QCOMPARE(f.rectOf(999).bottom(), f.viewHeight() - 1);
    QCOMPARE(f.list.indexAt(QPoint(5, f.viewHeight() - 2)).row(), 999);
}

void tst_previewlist::theTopEntryStaysWhenRowsComeAndGoAbove()
{
    Fixture f(QList<int>(100, 30));
    QVERIFY(QTest::qWaitForWindowExposed(&f.list));
    f.list.scrollTo(f.model.index(50, 0), QAbstractItemView::PositionAtTop);
    QCOMPARE(f.list.topRow(), 50);
    f.list.setCurrentIndex(f.model.index(52, 0));  // the caret's entry, in view
    QCOMPARE(f.list.topRow(), 50);

    f.model.insertRows(10, 3);
    for (int row = 10; row < 13; ++row)
        f.model.setData(f.model.index(row, 0), 30);
    QCOMPARE(f.list.topRow(), 53);
    QCOMPARE(f.model.index(53, 0).data().toInt(), 30);
    f.model.removeRows(0, 5);
    QCOMPARE(f.list.topRow(), 48);
    // The top entry itself goes: the entry after it takes its place.
    f.model.removeRows(40, 10);
    QCOMPARE(f.list.topRow(), 40);
    QCOMPARE(f.rectOf(40).top(), 0);
    // Everything goes.
    f.model.removeRows(0, f.model.rowCount());
    QCOMPARE(f.list.topRow(), 0);
    QVERIFY(!f.list.indexAt(QPoint(5, 5)).isValid());
}

void tst_previewlist::aTallEntryScrollsByPixelsAndTheEndHolds()
{
    Fixture f({30, 1000, 30});
    QVERIFY(QTest::qWaitForWindowExposed(&f.list));
    const auto wheel = [&](int notches) {
        QWheelEvent event(QPointF(5, 5), f.list.viewport()->mapToGlobal(QPointF(5, 5)), {}, {0, notches * 120},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.list.viewport(), &event);
    };
    // Down notch by notch: through the first entry and then the tall one by
    // pixels, never back, until the last entry ends the view.
    QList<std::pair<int, int>> places;
    for (int notch = 0; notch < 200; ++notch) {
        wheel(-1);
        places.append({f.list.topRow(), f.list.topOffset()});
    }
    QVERIFY(std::is_sorted(places.cbegin(), places.cend()));
    QVERIFY(places.count({1, places[0].second}) <= 1);
    QVERIFY(std::count_if(places.cbegin(), places.cend(), [](auto p) { return p.first == 1 && p.second > 0; }) > 10);
    // At the end: the last entry ends the view and no wheel goes further.
    QCOMPARE(f.rectOf(2).bottom(), f.viewHeight() - 1);
    wheel(-5);
    QCOMPARE(f.rectOf(2).bottom(), f.viewHeight() - 1);
    QCOMPARE(f.list.verticalScrollBar()->value(), f.list.verticalScrollBar()->maximum());
    // Back up to the very top.
    wheel(100);
    QCOMPARE(f.list.topRow(), 0);
    QCOMPARE(f.list.topOffset(), 0);
}

void tst_previewlist::aChangeOfEveryEntryMeasuresOnlyThoseInView()
{
    Fixture f(QList<int>(100000, 30));
    QVERIFY(QTest::qWaitForWindowExposed(&f.list));
    f.list.scrollTo(f.model.index(50000, 0));
    QCoreApplication::processEvents();
    f.delegate->asked = 0;
    // What an edit above does: every entry below gets a new line number,
    // and an entry comes in.
    emit f.model.dataChanged(f.model.index(0, 0), f.model.index(99999, 0));
    f.model.insertRow(3, new QStandardItem(QStringLiteral("30")));
    f.model.removeRow(7);
    f.list.repaint();
    QVERIFY2(f.delegate->asked < 500, qPrintable(QString::number(f.delegate->asked)));
}

QTEST_MAIN(tst_previewlist)
#include "tst_previewlist.moc"
