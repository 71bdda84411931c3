#include "documents/fileidentity.h"
#include "documents/journalrecords.h"
#include "documents/linefile.h"
#include "documents/recoveryjournal.h"
#include "platform/processes.h"
#include "platform/utf8.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>

#include <unistd.h>

using namespace Qt::StringLiterals;
using RecoveryJournal::Encoding;
using RecoveryJournal::Entry;

Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(JournalRecords::Record)

namespace {

Entry entry(const QString &path, const QByteArray &content, Encoding encoding = Encoding::CodePage,
            bool command = false, const QString &when = u"2026-12-13T07:00:01.250Z"_s)
{
    Entry e;
    e.documentPath = FilePath::fromName(path);
    e.lastEdit = QDateTime::fromString(when, Qt::ISODateWithMs);
    e.commandMode = command;
    e.encoding = encoding;
    e.content = content;
    return e;
}

FilePath fp(const QString &path)
{
    return FilePath::fromName(path);
}

void write(const FilePath &path, const QByteArray &bytes)
{
    QFile f(path.name());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

class tst_recoveryjournal : public QObject
{
    Q_OBJECT
private slots:
    void roundTrips_data();
    void roundTrips();
    void damagedJournalsAreNotTaken();
    void earlierFormatStillRestores();
    void recordsAreReplayedInTurn();
    void cutOrDamagedLastRecordGivesTheStateBefore();
    void recordsThatDoNotFitAreNotReplayed_data();
    void recordsThatDoNotFitAreNotReplayed();
    void orphanIsJudgedByItsRecords();
    void journalOfTheLargestDocumentIsRead();
    void orphansAreJournalsOfEndedProcesses();
    void journalsAreJudgedByTheirHeadAndSize();
    void relativePathIsNoFile();
    void futureDateDoesNotComeFirst();
    void killedJournalWritesAreTidied();
    void processIdentity();
    void fileIdentity();
};

void tst_recoveryjournal::roundTrips_data()
{
    QTest::addColumn<Entry>("e");
    QTest::newRow("new document") << entry({}, "nowpc\r\n");
    QTest::newRow("file with kept codes, stray byte and no end")
        << entry(u"/home/a/見出し.exs"_s, "\xed\x40\r\n\x82\r\nlast", Encoding::CodePage, true);
    QTest::newRow("path with a line break, '=' and '%'")
        << entry(u"/tmp/a\nb=c%41.exs"_s, "x\r\n");
    QTest::newRow("path that is not UTF-8")
        << entry(Utf8::fileName("/tmp/\xff\xfe\x82\xa0.exs"), "x\r\n");
    QTest::newRow("text no save could write") << entry(u"/a.exs"_s, u"✓ ü\r\n"_s.toUtf8(), Encoding::Utf8);
    QTest::newRow("empty document") << entry({}, {});
    QTest::newRow("content that looks like a head") << entry({}, "\n\nlength=3\n\n");
    Entry withLongest = entry({}, "abc\r\nd\r\n");
    withLongest.longestLine = 3;
    QTest::newRow("longest line in the head") << withLongest;
    // A file system may number its files and devices past 2^63.
    Entry known = entry(u"/a.exs"_s, "x\r\n");
    known.file = {5, 1765609201000000001, 1765609201000000002, 0x8000000000000005ull, ~0ull, QByteArray(32, '\x7f')};
    QTest::newRow("the file as it was known, inode and device past 2^63") << known;
}

void tst_recoveryjournal::roundTrips()
{
    QFETCH(Entry, e);
    const auto back = RecoveryJournal::parse(RecoveryJournal::serialize(e));
    QVERIFY(back);
    QCOMPARE(*back, e);
}

void tst_recoveryjournal::damagedJournalsAreNotTaken()
{
    const QByteArray whole = RecoveryJournal::serialize(entry(u"/a.exs"_s, "nowpc\r\nnowpt\r\n"));
    // Cut anywhere, as a killed write leaves it: never offered.
    for (qsizetype n = 0; n < whole.size(); ++n)
        QVERIFY2(!RecoveryJournal::parse(whole.left(n)), qPrintable(QString::number(n)));
    // What follows the content is a record cut short: the content stands.
    QCOMPARE(RecoveryJournal::parse(whole + "x")->content, QByteArray("nowpc\r\nnowpt\r\n"));
    QVERIFY(!RecoveryJournal::parse(QByteArray(whole).replace("BRVN-RECOVERY 2", "BRVN-RECOVERY 9")));
    QVERIFY(!RecoveryJournal::parse(QByteArray(whole).replace("cp932", "latin1")));
}

namespace {

// A journal as the program wrote it before it appended records.
const QByteArray EarlierJournal = "BRVN-RECOVERY 1\npath=%2Fhome%2Fa%2Fdoc.exs\nedited=2026-12-13T07:00:01.250Z\n"
                                  "command=1\nencoding=cp932\nlongest=6\nfile=8 1765609201000000001 "
                                  "1765609201000000002 12 34 "
                                  "00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff"
                                  "\nlength=8\n\n\xed\x40 ok\x82\r\n";

JournalRecords::Record record(const QString &when, qint64 length, QList<JournalRecords::Edit> edits,
                              bool command = false)
{
    JournalRecords::Record r;
    r.state.lastEdit = QDateTime::fromString(when, Qt::ISODateWithMs);
    r.state.commandMode = command;
    r.state.length = length;
    r.state.longestLine = 7;
    r.edits = std::move(edits);
    return r;
}

// A whole journal and three records: what each leaves is below.
struct Journal {
    QByteArray bytes;
    qsizetype lastRecordStart = 0;
};
const QByteArray AfterSecond = "Line1X\r\nnew\r\n";
const QByteArray AfterThird = "Line1X\r\nnew\r\n\x82\xa0\xed\x40\r\n";

Journal threeRecords()
{
    Journal j;
    j.bytes = RecoveryJournal::serialize(entry(u"/a.exs"_s, "line1\r\nline2\r\n"));
    j.bytes += JournalRecords::encode(record(u"2026-12-13T08:00:00.000Z"_s, 15, {{5, 0, "X"}}));
    // Several edits in one record: each at its place as the one before leaves it.
    j.bytes += JournalRecords::encode(record(u"2026-12-13T08:00:01.000Z"_s, 13, {{8, 7, "new\r\n"}, {0, 1, "L"}}));
    j.lastRecordStart = j.bytes.size();
    JournalRecords::Record third = record(u"2026-12-13T08:00:02.000Z"_s, 19, {{13, 0, "\x82\xa0\xed\x40\r\n"}}, true);
    third.state.file = {5, 1, 2, 3, 4, QByteArray(32, '\x01')};
    j.bytes += JournalRecords::encode(third);
    return j;
}

}  // namespace

void tst_recoveryjournal::earlierFormatStillRestores()
{
    const auto e = RecoveryJournal::parse(EarlierJournal);
    QVERIFY(e);
    QCOMPARE(e->content, QByteArray("\xed\x40 ok\x82\r\n"));
    QCOMPARE(e->documentPath, fp(u"/home/a/doc.exs"_s));
    QVERIFY(e->commandMode);
    QCOMPARE(e->longestLine, 6);
    QCOMPARE(e->file.inode, 12u);
    QCOMPARE(e->file.hash.size(), 32);
    // That format had no records: anything after its content is damage.
    QVERIFY(!RecoveryJournal::parse(EarlierJournal + JournalRecords::encode(record(u"2026-12-13T08:00:00.000Z"_s, 9, {{0, 0, "x"}}))));
}

void tst_recoveryjournal::recordsAreReplayedInTurn()
{
    const auto e = RecoveryJournal::parse(threeRecords().bytes);
    QVERIFY(e);
    QCOMPARE(e->content, AfterThird);
    QCOMPARE(e->documentPath, fp(u"/a.exs"_s));
    // The head as the last record left it.
    QCOMPARE(e->lastEdit, QDateTime::fromString(u"2026-12-13T08:00:02.000Z"_s, Qt::ISODateWithMs));
    QVERIFY(e->commandMode);
    QCOMPARE(e->file.inode, 3u);
    QCOMPARE(e->longestLine, 7);
}

void tst_recoveryjournal::cutOrDamagedLastRecordGivesTheStateBefore()
{
    const Journal j = threeRecords();
    const auto check = [&](const QByteArray &bytes, const QString &what) {
        const auto e = RecoveryJournal::parse(bytes);
        QVERIFY2(e, qPrintable(what));
        QVERIFY2(e->content == AfterSecond, qPrintable(what));
        QVERIFY2(!e->commandMode && !e->file.isKnown(), qPrintable(what));
        QVERIFY2(e->lastEdit == QDateTime::fromString(u"2026-12-13T08:00:01.000Z"_s, Qt::ISODateWithMs),
                 qPrintable(what));
    };
    // Cut at every byte of the last record, as a killed append leaves it.
    for (qsizetype n = j.lastRecordStart; n < j.bytes.size(); ++n)
        check(j.bytes.left(n), u"cut at %1"_s.arg(n));
    // Any one byte of it changed on the disk.
    for (qsizetype n = j.lastRecordStart; n < j.bytes.size(); ++n) {
        QByteArray damaged = j.bytes;
        damaged[n] = char(damaged[n] ^ 0x24);
        check(damaged, u"byte %1 changed"_s.arg(n));
    }
    // A whole record after a damaged one is not replayed either.
    QByteArray middle = j.bytes;
    middle[j.lastRecordStart - 3] = char(middle[j.lastRecordStart - 3] ^ 1);
    QCOMPARE(RecoveryJournal::parse(middle)->content, QByteArray("line1X\r\nline2\r\n"));
}

void tst_recoveryjournal::recordsThatDoNotFitAreNotReplayed_data()
{
    // Records whose checksum holds but whose edits do not fit what the
    // records before left (15 bytes after the first).
    QTest::addColumn<JournalRecords::Record>("bad");
    QTest::newRow("edit past the end") << record(u"2026-12-13T09:00:00.000Z"_s, 16, {{16, 0, "x"}});
    QTest::newRow("removes past the end") << record(u"2026-12-13T09:00:00.000Z"_s, 14, {{14, 2, ""}});
    QTest::newRow("length not what the edits leave") << record(u"2026-12-13T09:00:00.000Z"_s, 99, {{0, 0, "x"}});
}

void tst_recoveryjournal::recordsThatDoNotFitAreNotReplayed()
{
    QFETCH(JournalRecords::Record, bad);
    QByteArray bytes = RecoveryJournal::serialize(entry(u"/a.exs"_s, "line1\r\nline2\r\n"));
    bytes += JournalRecords::encode(record(u"2026-12-13T08:00:00.000Z"_s, 15, {{5, 0, "X"}}));
    bytes += JournalRecords::encode(bad);
    bytes += JournalRecords::encode(record(u"2026-12-13T10:00:00.000Z"_s, 16, {{0, 0, "y"}}));
    const auto e = RecoveryJournal::parse(bytes);
    QVERIFY(e);
    QCOMPARE(e->content, QByteArray("line1X\r\nline2\r\n"));
    QCOMPARE(e->lastEdit, QDateTime::fromString(u"2026-12-13T08:00:00.000Z"_s, Qt::ISODateWithMs));
}

void tst_recoveryjournal::orphanIsJudgedByItsRecords()
{
    QTemporaryDir dir;
    const FilePath folder = fp(dir.path());
    const FilePath path = RecoveryJournal::pathFor(folder, u"1-1"_s);
    write(path, threeRecords().bytes + "@99 0000");  // and a record cut short
    auto found = RecoveryJournal::orphans(folder, [](QStringView) { return false; });
    QCOMPARE(found.size(), 1);
    RecoveryJournal::Found f = found[0];
    QVERIFY(f.hasRecords);
    QCOMPARE(f.contentBytes, AfterThird.size());
    QVERIFY(f.entry.commandMode);
    QCOMPARE(f.entry.longestLine, 7);
    QCOMPARE(f.entry.lastEdit, QDateTime::fromString(u"2026-12-13T08:00:02.000Z"_s, Qt::ISODateWithMs));
    QCOMPARE(RecoveryJournal::read(path)->content, AfterThird);

    // Written anew as a whole journal, its content is one piece to copy.
    QVERIFY(RecoveryJournal::flatten(f));
    QVERIFY(!f.hasRecords);
    const QString saved = dir.filePath(u"saved.exs"_s);
    QVERIFY(RecoveryJournal::copyPart(f.journalPath, f.contentStart, f.contentBytes, fp(saved), nullptr));
    QFile back(saved);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), AfterThird);
    QCOMPARE(RecoveryJournal::read(path)->content, AfterThird);
}

void tst_recoveryjournal::journalOfTheLargestDocumentIsRead()
{
    // The largest document less a few hundred bytes: with its head, the
    // journal is larger than any document, and is read all the same.
    QTemporaryDir dir;
    const FilePath folder = fp(dir.path());
    const qint64 length = LineFile::LargestFileBytes - 300;
    const QByteArray head = RecoveryJournal::serialize(entry(u"/big.exs"_s, {})).replace("length=0", "length=" + QByteArray::number(length));
    {
        QFile f(RecoveryJournal::pathFor(folder, u"1-1"_s).name());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(head);
        QVERIFY(f.resize(head.size() + length));
    }
    const auto found = RecoveryJournal::orphans(folder, [](QStringView) { return false; });
    QCOMPARE(found.size(), 1);
    QVERIFY(!found[0].tooLarge());
    QString reason;
    const auto e = RecoveryJournal::read(found[0].journalPath, &reason);
    QVERIFY2(e, qPrintable(reason));
    QCOMPARE(e->content.size(), length);

    // What cannot be read says why.
    QVERIFY(!RecoveryJournal::read(folder / "missing.journal", &reason));
    QVERIFY(!reason.isEmpty());
    write(folder / "cut.journal", head);
    QVERIFY(!RecoveryJournal::read(folder / "cut.journal", &reason));
    QCOMPARE(reason, RecoveryJournal::DamagedReason);
}

void tst_recoveryjournal::orphansAreJournalsOfEndedProcesses()
{
    QTemporaryDir dir;
    const FilePath folder = fp(dir.path());
    write(RecoveryJournal::pathFor(folder, u"100-1"_s), RecoveryJournal::serialize(entry(u"/old.exs"_s, "a")));
    write(RecoveryJournal::pathFor(folder, u"200-1"_s),
          RecoveryJournal::serialize(entry({}, "b", Encoding::CodePage, false, u"2026-12-13T08:00:00.000Z"_s)));
    write(RecoveryJournal::pathFor(folder, u"300-1"_s), RecoveryJournal::serialize(entry(u"/live.exs"_s, "c")));
    write(RecoveryJournal::pathFor(folder, u"400-1"_s), "BRVN-RECOVERY 1\npath=");  // cut short
    write(folder / "notes.txt", RecoveryJournal::serialize(entry(u"/other.exs"_s, "d")));

    const auto found = RecoveryJournal::orphans(folder, [](QStringView key) { return key == u"300-1"; });
    QCOMPARE(found.size(), 2);
    // Newest edit first.
    QCOMPARE(found[0].journalPath, RecoveryJournal::pathFor(folder, u"200-1"_s));
    // Judged by the head alone; the content is read when it is restored.
    QCOMPARE(found[0].contentBytes, 1);
    QCOMPARE(RecoveryJournal::read(found[0].journalPath)->content, QByteArray("b"));
    QCOMPARE(found[1].entry.documentPath, fp(u"/old.exs"_s));
}

void tst_recoveryjournal::journalsAreJudgedByTheirHeadAndSize()
{
    QTemporaryDir dir;
    const FilePath folder = fp(dir.path());
    // Files of a GiB that take no room on the disk: one behind a valid head,
    // one of nothing but zeros, one whose head promises more than follows.
    const qint64 huge = qint64(1) << 30;
    const QByteArray head = "BRVN-RECOVERY 1\npath=%2Fbig.exs\nedited=2026-12-13T07:00:01.250Z\ncommand=0\n"
                            "encoding=cp932\nlength="
                            + QByteArray::number(huge) + "\n\n";
    const auto sparse = [&](const QString &key, const QByteArray &start, qint64 size) {
        QFile f(RecoveryJournal::pathFor(folder, key).name());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(start);
        QVERIFY(f.resize(size));
    };
    sparse(u"1-1"_s, head, head.size() + huge);
    sparse(u"2-1"_s, {}, huge);
    sparse(u"3-1"_s, head, head.size() + huge - 1);
    Entry longLine = entry(u"/long.exs"_s, "a\r\n" + QByteArray(LineFile::LongestLineBytes + 1, 'x') + "\r\n");
    longLine.longestLine = LineFile::LongestLineBytes + 1;
    write(RecoveryJournal::pathFor(folder, u"4-1"_s), RecoveryJournal::serialize(longLine));
    write(RecoveryJournal::pathFor(folder, u"5-1"_s), RecoveryJournal::serialize(entry(u"/fits.exs"_s, "a\r\n")));

    QList<RecoveryJournal::Found> found = RecoveryJournal::orphans(folder, [](QStringView) { return false; });
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.journalPath.bytes() < b.journalPath.bytes(); });
    QCOMPARE(found.size(), 3);
    QCOMPARE(found[0].entry.documentPath, fp(u"/big.exs"_s));
    QCOMPARE(found[0].contentBytes, huge);
    QCOMPARE(found[0].contentStart, head.size());
    QVERIFY(found[0].entry.content.isEmpty());
    QVERIFY(found[0].tooLarge());
    QVERIFY(!found[1].tooLarge());
    QVERIFY(found[1].lineTooLong());
    QVERIFY(!found[2].tooLarge() && !found[2].lineTooLong());

    // Work saved elsewhere is the content alone, copied piece by piece.
    const QString saved = dir.filePath(u"saved.exs"_s);
    QString reason;
    QVERIFY(RecoveryJournal::copyPart(found[1].journalPath, found[1].contentStart, found[1].contentBytes, fp(saved),
                                      &reason));
    QFile back(saved);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), longLine.content);
    // A copy that cannot be made says why and leaves the target alone.
    QVERIFY(!RecoveryJournal::copyPart(fp(dir.filePath(u"missing"_s)), 0, 10, fp(saved), &reason));
    QVERIFY(!reason.isEmpty());
    QCOMPARE(QFileInfo(saved).size(), longLine.content.size());
}

void tst_recoveryjournal::relativePathIsNoFile()
{
    // A journal naming a relative path would restore and save into whatever
    // folder the program was started in: it is a document never saved.
    for (const char *path : {"a.exs", "../a.exs", "sub/a.exs"}) {
        const auto back = RecoveryJournal::parse(RecoveryJournal::serialize(entry(QString::fromUtf8(path), "x")));
        QVERIFY(back);
        QVERIFY2(back->documentPath.isEmpty(), path);
        QCOMPARE(back->content, QByteArray("x"));
    }
    QCOMPARE(RecoveryJournal::parse(RecoveryJournal::serialize(entry(u"/d/a.exs"_s, "x")))->documentPath,
             fp(u"/d/a.exs"_s));
}

void tst_recoveryjournal::futureDateDoesNotComeFirst()
{
    // A head can claim any time; the journal's file tells when it was
    // written at the latest.
    QTemporaryDir dir;
    const FilePath folder = fp(dir.path());
    write(RecoveryJournal::pathFor(folder, u"1-1"_s),
          RecoveryJournal::serialize(entry(u"/claims.exs"_s, "a", Encoding::CodePage, false, u"9999-12-31T00:00:00.000Z"_s)));
    const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    QFile claims(RecoveryJournal::pathFor(folder, u"1-1"_s).name());
    QVERIFY(claims.open(QIODevice::ReadWrite));
    QVERIFY(claims.setFileTime(hourAgo, QFileDevice::FileModificationTime));
    claims.close();
    write(RecoveryJournal::pathFor(folder, u"2-1"_s),
          RecoveryJournal::serialize(entry(u"/real.exs"_s, "b", Encoding::CodePage, false,
                                           QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))));
    const auto found = RecoveryJournal::orphans(folder, [](QStringView) { return false; });
    QCOMPARE(found.size(), 2);
    QCOMPARE(found[0].entry.documentPath, fp(u"/real.exs"_s));
    QCOMPARE(found[1].entry.documentPath, fp(u"/claims.exs"_s));
    QVERIFY(found[1].entry.lastEdit <= hourAgo.addSecs(1));
}

void tst_recoveryjournal::killedJournalWritesAreTidied()
{
    // What a killed write of a journal leaves beside it goes with the
    // journal's process, whatever the rest of its name.
    QTemporaryDir dir;
    const FilePath folder = fp(dir.path());
    const QString running = Processes::current().key();
    const QStringList names{u".999999999-1.journal.brvn-save"_s,                                     // an old form
                            u".999999999-1.journal.brvn-save-%1"_s.arg(::getppid()),               // its id reused
                            u".999999999-1.journal.brvn-save-x"_s,                                 // no id
                            u".%1.journal.brvn-save-%2"_s.arg(running).arg(::getpid())};           // still writing
    for (const QString &name : names)
        write(folder / name.toUtf8(), "half");
    RecoveryJournal::tidy(folder, [&](QStringView key) { return key == running; });
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{names.last()});
}

void tst_recoveryjournal::processIdentity()
{
    const ProcessIdentity me = Processes::current();
    QCOMPARE(me.pid, qint64(::getpid()));
    QVERIFY(me.start > 0);
    QVERIFY(Processes::isRunning(me));
    QCOMPARE(ProcessIdentity::fromKey(me.key()), me);
    // The same id started at another moment is another process.
    QVERIFY(!Processes::isRunning({me.pid, me.start + 1}));
    for (const char *bad : {"", "12", "-3", "x-1", "12-", "12-y"})
        QVERIFY2(!ProcessIdentity::fromKey(QString::fromLatin1(bad)), bad);

    // A killed process that its parent has not collected yet has ended:
    // its journal is offered at once.
    const pid_t child = ::fork();
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    const auto identity = Processes::identityOf(child);
    QVERIFY(identity);
    QVERIFY(Processes::isRunning(*identity));
    ::kill(child, SIGKILL);
    QTRY_VERIFY(!Processes::isRunning(*identity));
    QVERIFY(QFile::exists(QStringLiteral("/proc/%1").arg(child)));  // not collected yet
    ::waitpid(child, nullptr, 0);
}

void tst_recoveryjournal::fileIdentity()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.exs"_s);
    write(fp(path), "nowpc\r\n");
    const FileIdentity read = FileIdentity::of(fp(path), "nowpc\r\n");
    QCOMPARE(read.changeOf(fp(path)), FileIdentity::Change::None);

    // Written again with the same bytes (a new inode, a new time): no change.
    QFile::remove(path);
    write(fp(path), "nowpc\r\n");
    QCOMPARE(read.changeOf(fp(path)), FileIdentity::Change::None);

    write(fp(path), "nowpt\r\n");
    QCOMPARE(read.changeOf(fp(path)), FileIdentity::Change::Changed);
    QVERIFY(QFile::remove(path));
    QCOMPARE(read.changeOf(fp(path)), FileIdentity::Change::Gone);
}

QTEST_APPLESS_MAIN(tst_recoveryjournal)
#include "tst_recoveryjournal.moc"
