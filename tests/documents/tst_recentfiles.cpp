/*
 * Tests the four-place recent-file list: update() moves the opened path to the front, removing it
 * from any older place and pushing the oldest out past four. captions() gives four menu labels "&N
 * path", count() gives the filled places and path(1) the newest. fromStored() rebuilds a list from
 * saved captions and a count, and the tests check that it brings the two into agreement.
 */
#include "documents/recentfiles.h"

#include <QTest>

using Captions = std::array<QString, 4>;

class tst_recentfiles : public QObject
{
    Q_OBJECT
private slots:
    void updates_data();
    void updates();
    void storedListIsMadeConsistent_data();
    void storedListIsMadeConsistent();
};

void tst_recentfiles::updates_data()
{
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<Captions>("captions");
    QTest::addColumn<int>("count");
    // Empty places keep their "&N " label with no path after it.
    QTest::newRow("first file") << QStringList{"/a"}
                                << Captions{"&1 /a", "&2 ", "&3 ", "&4 "} << 1;
    QTest::newRow("four files, newest first")
        << QStringList{"/a", "/b", "/c", "/d"}
        << Captions{"&1 /d", "&2 /c", "&3 /b", "&4 /a"} << 4;
    QTest::newRow("fifth drops the oldest")
        << QStringList{"/a", "/b", "/c", "/d", "/e"}
        << Captions{"&1 /e", "&2 /d", "&3 /c", "&4 /b"} << 4;
    // Reopening /c from second place moves it to the front, and the rest keep their order: /c, /d,
    // /b, /a.
    QTest::newRow("entry 2 of four moves up")
        << QStringList{"/a", "/b", "/c", "/d", "/c"}
        << Captions{"&1 /c", "&2 /d", "&3 /b", "&4 /a"} << 4;
    QTest::newRow("entry 1 again changes nothing")
        << QStringList{"/a", "/b", "/c", "/d", "/d"}
        << Captions{"&1 /d", "&2 /c", "&3 /b", "&4 /a"} << 4;
    QTest::newRow("entry 4 moves up")
        << QStringList{"/a", "/b", "/c", "/d", "/a"}
        << Captions{"&1 /a", "&2 /d", "&3 /c", "&4 /b"} << 4;
    QTest::newRow("two entries swap, count stays")
        << QStringList{"/a", "/b", "/a"}
        << Captions{"&1 /a", "&2 /b", "&3 ", "&4 "} << 2;
    // Paths compare with letter case, so these are two entries.
    QTest::newRow("letter case makes a new entry")
        << QStringList{"/a/x.exs", "/a/X.exs"}
        << Captions{"&1 /a/X.exs", "&2 /a/x.exs", "&3 ", "&4 "} << 2;
}

void tst_recentfiles::updates()
{
    QFETCH(QStringList, opened);
    QFETCH(Captions, captions);
    QFETCH(int, count);
    RecentFiles r;
    for (const QString &p : opened)
        r.update(p);
    QCOMPARE(r.captions(), captions);
    QCOMPARE(r.count(), count);
    // Places are numbered from 1, so path(1) is always the last path opened.
    QCOMPARE(r.path(1), opened.last());
}

void tst_recentfiles::storedListIsMadeConsistent_data()
{
    QTest::addColumn<Captions>("stored");
    QTest::addColumn<int>("storedCount");
    QTest::addColumn<Captions>("captions");
    QTest::addColumn<int>("count");
    QTest::newRow("as written")
        << Captions{"&1 /a", "&2 ", "&3 ", "&4 "} << 1
        << Captions{"&1 /a", "&2 ", "&3 ", "&4 "} << 1;
    QTest::newRow("never used") << Captions{} << 0 << Captions{} << 0;
    // Only the first caption has a path, so the count drops to 1; the empty captions stay empty
    // rather than becoming "&N ".
    QTest::newRow("count claims empty entries")
        << Captions{"&1 /a", "&2 ", "", ""} << 4
        << Captions{"&1 /a", "&2 ", "", ""} << 1;
    // A path beyond the stored count is cleared to its bare "&2 " label.
    QTest::newRow("path past the count is dropped")
        << Captions{"&1 /a", "&2 /b", "&3 ", "&4 "} << 1
        << Captions{"&1 /a", "&2 ", "&3 ", "&4 "} << 1;
}

void tst_recentfiles::storedListIsMadeConsistent()
{
    QFETCH(Captions, stored);
    QFETCH(int, storedCount);
    QFETCH(Captions, captions);
    QFETCH(int, count);
    const RecentFiles r = RecentFiles::fromStored(stored, storedCount);
    QCOMPARE(r.captions(), captions);
    QCOMPARE(r.count(), count);
}

QTEST_APPLESS_MAIN(tst_recentfiles)
#include "tst_recentfiles.moc"
