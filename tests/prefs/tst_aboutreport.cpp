/*
 * Unit tests, run without an application object, for the helpers behind the About and font
 * dialogs. AboutReport builds memory text from meminfo and status text, groups digits, lists
 * volumes with their kinds from mountinfo lines, and formats resolution and colour counts.
 * UserName reads and writes the registered-name file and refuses names it cannot store. FontChoice
 * lists sizes and font names and finds rows to preselect. Every helper takes its input as
 * arguments, so fixed strings go in and exact text is compared.
 */
#include "prefs/aboutreport.h"
#include "prefs/fontchoice.h"
#include "documents/username.h"

#include <QTest>

using namespace Qt::StringLiterals;
using AboutReport::Volume;
using AboutReport::VolumeKind;

Q_DECLARE_METATYPE(QList<Volume>)

class tst_aboutreport : public QObject
{
    Q_OBJECT
private slots:
    void memoryReport();
    void grouped_data();
    void grouped();
    void volumes();
    void volumeEntries_data();
    void volumeEntries();
    void display();
    void userName_data();
    void userName();
    void userNameWritten();
    void nameRefusals_data();
    void nameRefusals();
    void fontPreselection_data();
    void fontPreselection();
    void fontBoxListsTheMappedNamesFirst();
};

void tst_aboutreport::memoryReport()
{
    // A machine with 32 GiB: figures past 32 bits are written in full.
    const QString meminfo = u"MemTotal:       32768000 kB\nMemFree:         1000 kB\nMemAvailable:   20000000 kB\n"
                            u"SwapTotal:       2097148 kB\nSwapFree:        2097000 kB\n"_s;
    const QString status = u"Name:\tbrvn\nVmPeak:\t  500000 kB\nVmSize:\t  400000 kB\n"_s;
    const QString report = AboutReport::memoryReport(meminfo, status);
    const QStringList lines = report.split(u"\r\n"_s);
    // One empty line, then three blocks of five lines each: dashes, heading, dashes, total,
    // available. That makes 1 + 15 = 16 lines.
    QCOMPARE(lines.size(), 16);
    QCOMPARE(lines[0], QString());  // the text begins with an empty line
    // kB figures are multiplied by 1024: 32768000 kB gives 33554432000 and MemAvailable 20000000
    // kB gives 20480000000. MemFree is not used. The virtual total is 2^47, and its available
    // figure is 2^47 minus VmSize, 400000 kB = 409600000 bytes.
    const qint64 space = qint64(1) << 47;
    const QStringList expected = {
        u"---------"_s, u"物理メモリ"_s, u"---------"_s, u"合計：　　33554432000byte"_s,
        u"利用可能：20480000000byte"_s, u"--------------"_s, u"ページファイル"_s, u"--------------"_s,
        u"合計：　　2147479552byte"_s, u"利用可能：2147328000byte"_s, u"---------"_s, u"仮想メモリ"_s,
        u"---------"_s, u"合計：　　"_s + QString::number(space) + u"byte"_s,
        u"利用可能："_s + QString::number(space - 409600000) + u"byte"_s};
    QCOMPARE(lines.mid(1), expected);
    // Missing figures read as 0, not as garbage.
    QVERIFY(AboutReport::memoryReport(QString(), QString()).contains(u"合計：　　0byte"_s));
}

void tst_aboutreport::grouped_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    // Values under ten are padded to two digits, so 0 reads "00" and 7 reads "07". From 1000 on,
    // commas split groups of three.
    QTest::newRow("zero has two digits") << qint64(0) << "00";
    QTest::newRow("one digit") << qint64(7) << "07";
    QTest::newRow("three digits") << qint64(999) << "999";
    QTest::newRow("grouped by three") << qint64(1234567) << "1,234,567";
    QTest::newRow("terabytes") << qint64(4000787030016) << "4,000,787,030,016";
}

void tst_aboutreport::grouped()
{
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(AboutReport::grouped(value), text);
    // volumeDetails formats all three figures with the same grouping, joined by \r\n: free 0 shows
    // as 00 and usable 1 as 01.
    QCOMPARE(AboutReport::volumeDetails(value, 0, 1),
             u"ドライブ全体の容量："_s + text + u" byte\r\nドライブ空き容量：00 byte\r\nドライブ使用可能容量：01 byte"_s);
}

void tst_aboutreport::volumes()
{
    // sysfs, proc and cgroup2 are left out, as are the tmpfs at /run, the squashfs snap, the
    // overlay and the malformed last line. The tmpfs at /mnt/ram is kept.
    const QString mountinfo =
        u"21 26 0:20 / /sys rw,nosuid - sysfs sysfs rw\n"
        u"22 26 0:21 / /proc rw - proc proc rw\n"
        u"26 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
        u"27 26 8:3 / /home rw,relatime shared:2 - ext4 /dev/sda3 rw\n"
        u"30 26 0:25 / /run rw - tmpfs tmpfs rw\n"
        u"31 26 0:26 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
        u"40 26 8:17 / /media/taro/USB\\040STICK rw - vfat /dev/sdb1 rw\n"
        u"41 26 11:0 / /media/taro/DISC ro - iso9660 /dev/sr0 ro\n"
        u"42 26 0:50 / /mnt/share rw - cifs //server/share rw\n"
        u"43 26 0:51 / /mnt/ram rw - tmpfs tmpfs rw\n"
        u"44 26 7:1 / /snap/core/123 ro - squashfs /dev/loop1 ro\n"
        u"45 26 0:52 / /var/lib/docker/overlay2/x/merged rw - overlay overlay rw\n"
        u"46 26 0:53 / /mnt/odd rw - fuse.myfs myfs rw\n"
        u"47 26 259:1 / /data rw - xfs /dev/nvme0n1p1 rw\n"
        u"garbage line\n"_s;
    // Order follows the mountinfo lines, and \040 reads back as a space. sdb1's disk sdb is in the
    // removable list and gives Removable. sr0 is in that list too, yet its iso9660 volume is a
    // CD-ROM. cifs gives Network, fuse.myfs gives Unknown, and ext4 and xfs give Fixed.
    const QList<Volume> expected = {
        {u"/"_s, VolumeKind::Fixed},
        {u"/home"_s, VolumeKind::Fixed},
        {u"/media/taro/USB STICK"_s, VolumeKind::Removable},
        {u"/media/taro/DISC"_s, VolumeKind::CdRom},
        {u"/mnt/share"_s, VolumeKind::Network},
        {u"/mnt/ram"_s, VolumeKind::RamDisk},
        {u"/mnt/odd"_s, VolumeKind::Unknown},
        {u"/data"_s, VolumeKind::Fixed},
    };
    QCOMPARE(AboutReport::volumes(mountinfo, {u"sdb"_s, u"sr0"_s}), expected);
}

void tst_aboutreport::volumeEntries_data()
{
    QTest::addColumn<QString>("mountPoint");
    QTest::addColumn<VolumeKind>("kind");
    QTest::addColumn<QString>("entry");
    // The root is the drive "/" followed by its kind: one separator, not two.
    QTest::newRow("root") << u"/"_s << VolumeKind::Fixed << u"/ ハードディスク"_s;
    // Every mount point other than the root gets a slash before the space and the kind's name.
    QTest::newRow("removable") << u"/media/a"_s << VolumeKind::Removable << u"/media/a/ リムーバブルディスク"_s;
    QTest::newRow("network") << u"/n"_s << VolumeKind::Network << u"/n/ ネットワークドライブ"_s;
    QTest::newRow("cd-rom") << u"/c"_s << VolumeKind::CdRom << u"/c/ CD-ROM"_s;
    QTest::newRow("ram disk") << u"/r"_s << VolumeKind::RamDisk << u"/r/ RAMディスク"_s;
    QTest::newRow("unknown") << u"/u"_s << VolumeKind::Unknown << u"/u/ 不明"_s;
}

void tst_aboutreport::volumeEntries()
{
    QFETCH(QString, mountPoint);
    QFETCH(VolumeKind, kind);
    QFETCH(QString, entry);
    QCOMPARE(AboutReport::volumeEntry({mountPoint, kind}), entry);
}

void tst_aboutreport::display()
{
    QCOMPARE(AboutReport::resolution(1024, 768), u"解像度：1024×768"_s);
    // The colour count is 2 to the power of the depth: 2^32 = 4294967296 and 2^24 = 16777216.
    QCOMPARE(AboutReport::colours(32), u"色数＝4294967296色"_s);
    QCOMPARE(AboutReport::colours(24), u"色数＝16777216色"_s);
}

void tst_aboutreport::userName_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("strip");  // empty: no name
    QTest::newRow("a name") << QByteArray("\"\x93\x6f\x98\x5e\x8e\xd2\x96\xbc\x81\x46\x8e\x52\x93\x63\"\r\n")
                            << u"登録者名：山田"_s;
    // Only the first quoted field counts; the field after the comma is dropped.
    QTest::newRow("first field only") << QByteArray("\"\x93\x6f\x98\x5e\x8e\xd2\x96\xbc\x81\x46\x41\",\"x\"\r\n")
                                      << u"登録者名：A"_s;
    // Empty content, a field with no closing quote, and a field holding only the prefix all yield
    // no name.
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("no closing quote") << QByteArray("\"\x93\x6f\x98\x5e\x8e\xd2\x96\xbc\x81\x46\x41") << QString();
    QTest::newRow("the prefix alone") << QByteArray("\"\x93\x6f\x98\x5e\x8e\xd2\x96\xbc\x81\x46\"\r\n") << QString();
    QTest::newRow("a field without the prefix is the strip's text") << QByteArray("\"hello\"\r\n") << u"hello"_s;
}

void tst_aboutreport::userName()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, strip);
    const auto parsed = UserName::parse(bytes);
    // parse returns an optional, and value_or maps "no name" to the empty string the rows use for
    // it.
    QCOMPARE(parsed.value_or(QString()), strip);
}

void tst_aboutreport::userNameWritten()
{
    // serialize must produce exactly the stored bytes that the parse rows read, and parsing them
    // gives the same text back.
    const QByteArray bytes = UserName::serialize(u"登録者名：山田"_s);
    QCOMPARE(bytes, QByteArray("\"\x93\x6f\x98\x5e\x8e\xd2\x96\xbc\x81\x46\x8e\x52\x93\x63\"\r\n"));
    QCOMPARE(UserName::parse(bytes).value_or(QString()), u"登録者名：山田"_s);
}

void tst_aboutreport::nameRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    // refusal is empty for an accepted name and non-empty otherwise. A double quote would end the
    // field early and a line break would split the line. The Korean syllable and the wave dash do
    // not survive the file's encoding unchanged.
    QTest::newRow("kanji") << u"山田 太郎"_s << false;
    QTest::newRow("half-width katakana") << u"ﾔﾏﾀﾞ"_s << false;
    QTest::newRow("a double quote ends the field") << u"a\"b"_s << true;
    QTest::newRow("outside the code page") << u"김"_s << true;
    QTest::newRow("a JIS form that reads back changed") << u"a\u301cb"_s << true;
    QTest::newRow("a line break") << u"a\nb"_s << true;
}

void tst_aboutreport::nameRefusals()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    QCOMPARE(!UserName::refusal(name).isEmpty(), refused);
}

void tst_aboutreport::fontPreselection_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("row");
    // Of 15 sizes, 11.25 and 8.25 land on rows 3 and 0, where 11 and 8 stand. 13, which is not
    // listed, and a negative size both give -1.
    QTest::newRow("11.25 gives 11") << 11.25 << 3;
    QTest::newRow("8") << 8.0 << 0;
    QTest::newRow("8.25 gives 8") << 8.25 << 0;
    QTest::newRow("13 gives none") << 13.0 << -1;
    QTest::newRow("72") << 72.0 << 14;
    QTest::newRow("nonsense") << -3.0 << -1;
}

void tst_aboutreport::fontPreselection()
{
    QFETCH(double, points);
    QFETCH(int, row);
    QCOMPARE(FontChoice::sizes().size(), 15);
    QCOMPARE(FontChoice::sizeRow(points), row);
}

void tst_aboutreport::fontBoxListsTheMappedNamesFirst()
{
    // The first list comes first, and names already present are dropped, so Arial appears once, in
    // the first list's place.
    const QStringList box = FontChoice::entries({u"ＭＳ ゴシック"_s, u"Arial"_s}, {u"IPAGothic"_s, u"Arial"_s, u"DejaVu Sans"_s});
    QCOMPARE(box, (QStringList{u"ＭＳ ゴシック"_s, u"Arial"_s, u"IPAGothic"_s, u"DejaVu Sans"_s}));
    QCOMPARE(FontChoice::nameRow(u"ＭＳ ゴシック"_s, box), 0);
    QCOMPARE(FontChoice::nameRow(u"ms ゴシック"_s, box), -1);  // case-sensitive
    QCOMPARE(FontChoice::nameRow(u"Not There"_s, box), -1);
}

QTEST_APPLESS_MAIN(tst_aboutreport)
#include "tst_aboutreport.moc"
