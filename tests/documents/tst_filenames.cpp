// Every way a document's file is reached on the disk, over names as the file
// system holds them: plain ASCII, UTF-8 Japanese, code page 932 bytes as an
// old archive unpacks them, and UTF-8 with one stray byte. Each name must
// reach the very file it names, and what the safety net leaves beside it
// (a killed save's temporary, a cut save's copy and its owner) must be found
// and tidied under the same name.

#include "documents/commandline.h"
#include "documents/documentfile.h"
#include "documents/fileidentity.h"
#include "documents/recoveryjournal.h"
#include "platform/filesystem.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A name as the program is handed it (argv, a folder entry).
FilePath named(const QByteArray &systemName)
{
    return FilePath::fromBytes(systemName);
}

// The folder's entries as the file system's bytes, dot entries left out.
QList<QByteArray> entriesOf(const QByteArray &folder)
{
    QList<QByteArray> names;
    if (DIR *d = ::opendir(folder.constData())) {
        while (const dirent *e = ::readdir(d)) {
            const QByteArray name(e->d_name);
            if (name != "." && name != "..")
                names << name;
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Qt cannot remove a name that is not UTF-8: the test's folders go by bytes.
void removeTree(const QByteArray &path)
{
    ::nftw(path.constData(), [](const char *p, const struct stat *, int, FTW *) { return ::remove(p); }, 16,
           FTW_DEPTH | FTW_PHYS);
}

bool exists(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

void put(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    QVERIFY2(fd >= 0, path.constData());
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

QByteArray got(const QByteArray &path)
{
    QByteArray out;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "<missing>";
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        out.append(buf, n);
    ::close(fd);
    return out;
}

// The id of a process that has ended: its temporaries are stale.
qint64 endedProcess()
{
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ended.waitForStarted();
    const qint64 pid = ended.processId();
    ended.waitForFinished();
    return pid;
}

}  // namespace

class tst_filenames : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void saveReachesTheNamedFile_data() { names(); }
    void saveReachesTheNamedFile();
    void killedSavesAreTidied_data() { names(); }
    void killedSavesAreTidied();
    void cutSaveCopyIsFoundAndDropped_data() { names(); }
    void cutSaveCopyIsFoundAndDropped();
    void journalNamesTheFile_data() { names(); }
    void journalNamesTheFile();
    void everyDoorGivesTheBytes_data() { names(); }
    void everyDoorGivesTheBytes();

private:
    void names();
    QTemporaryDir m_cache;
    std::optional<QTemporaryDir> m_dir;
    QByteArray folder() const { return QFile::encodeName(m_dir->path()); }
    QByteArray recoveryFolder() const { return QFile::encodeName(m_cache.path()) + "/brvn/recovery"; }
};

void tst_filenames::initTestCase()
{
    QVERIFY(m_cache.isValid());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
    QCoreApplication::setApplicationName(QStringLiteral("brvn"));
}

void tst_filenames::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

void tst_filenames::cleanup()
{
    removeTree(folder());
    removeTree(recoveryFolder());
}

void tst_filenames::names()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("ascii") << QByteArray("plain.exs");
    QTest::newRow("utf-8 japanese") << QByteArray("作者のメモ.exs");
    QTest::newRow("code page 932") << QByteArray("\x93\xfa\x96\x7b.exs");
    QTest::newRow("utf-8 with a stray byte") << QByteArray("メモ\xff.exs");
}

void tst_filenames::saveReachesTheNamedFile()
{
    QFETCH(QByteArray, name);
    const QByteArray file = folder() + '/' + name;
    // Shown as text, and the text gives the very bytes back.
    const FilePath path = named(file);
    QCOMPARE(FilePath::fromName(path.name()), path);
    QCOMPARE(path.folder(), named(folder()));
    QCOMPARE(path.folder() / name, path);
    QCOMPARE(path.baseBytes(), name);
    QString reason;
    QVERIFY2(DocumentFile::write(named(file), "first\r\n", &reason), qPrintable(reason));
    QVERIFY2(DocumentFile::write(named(file), "second\r\n", &reason), qPrintable(reason));
    QCOMPARE(entriesOf(folder()), QList<QByteArray>{name});
    QCOMPARE(got(file), QByteArray("second\r\n"));

    QByteArray bytes;
    QVERIFY(DocumentFile::readBytes(named(file), bytes, nullptr, nullptr));
    QCOMPARE(bytes, QByteArray("second\r\n"));
}

void tst_filenames::killedSavesAreTidied()
{
    QFETCH(QByteArray, name);
    const QByteArray file = folder() + '/' + name;
    put(file, "old\r\n");
    const QByteArray stale = folder() + "/." + name + ".brvn-save-" + QByteArray::number(endedProcess());
    put(stale, "half");
    DocumentFile::tidyAfterKilledSaves(named(file));
    QVERIFY2(!exists(stale), "the temporary of a killed save is still there after the tidy");

    // The next successful save takes one away as well.
    put(stale, "half");
    QString reason;
    QVERIFY2(DocumentFile::write(named(file), "new\r\n", &reason), qPrintable(reason));
    QCOMPARE(entriesOf(folder()), QList<QByteArray>{name});
}

void tst_filenames::cutSaveCopyIsFoundAndDropped()
{
    // A save in place (the file has a second name) that was killed half-way:
    // the file cut short, its earlier contents in the cache folder, and
    // beside the copy the name of its file.
    QFETCH(QByteArray, name);
    const QByteArray file = folder() + '/' + name;
    put(file, "cut te");
    QCOMPARE(::link(file.constData(), QByteArray(folder() + "/second.exs").constData()), 0);
    const QByteArray copy = LeftoverCopies().copyPath(named(file)).bytes();
    const QByteArray owner = LeftoverCopies().ownerPath(named(file)).bytes();
    QVERIFY(!copy.isEmpty() && !owner.isEmpty());
    QVERIFY(QDir().mkpath(QFile::decodeName(recoveryFolder())));
    put(copy, "good\r\n");
    put(owner, file);

    const auto leftover = LeftoverCopies().of(named(file));
    QVERIFY(leftover);
    QCOMPARE(leftover->bytes(), copy);
    // Offered at the next start without the file being opened.
    const QList<LeftoverCopies::Copy> all = LeftoverCopies().all();
    QCOMPARE(all.size(), 1);
    QCOMPARE(all.first().path.bytes(), file);
    QCOMPARE(all.first().copy.bytes(), copy);

    LeftoverCopies().drop(named(file));
    QCOMPARE(entriesOf(recoveryFolder()), QList<QByteArray>());
    QCOMPARE(got(file), QByteArray("cut te"));

    // The copy and its owner are named after the same file.
    const QByteArray copyName = copy.mid(copy.lastIndexOf('/') + 1);
    const QByteArray ownerName = owner.mid(owner.lastIndexOf('/') + 1);
    QCOMPARE(ownerName, "." + copyName.left(copyName.indexOf('-')) + ".original");
}

void tst_filenames::journalNamesTheFile()
{
    QFETCH(QByteArray, name);
    const QByteArray file = folder() + '/' + name;
    put(file, "nowpc\r\n");
    const QByteArray journals = folder() + "/journals";
    QVERIFY(QDir().mkpath(QFile::decodeName(journals)));

    RecoveryJournal::Entry e;
    e.documentPath = named(file);
    e.lastEdit = QDateTime::currentDateTimeUtc();
    e.content = "nowpt\r\n";
    put(journals + "/999999999-1.journal", RecoveryJournal::serialize(e));
    const auto found = RecoveryJournal::orphans(named(journals), [](QStringView) { return false; });
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().entry.documentPath.bytes(), file);

    // The restored document reaches its file: read, watched and saved.
    QByteArray bytes;
    QVERIFY(DocumentFile::readBytes(found.first().entry.documentPath, bytes, nullptr, nullptr));
    QCOMPARE(bytes, QByteArray("nowpc\r\n"));
    const FileIdentity id = FileIdentity::of(found.first().entry.documentPath, bytes);
    QCOMPARE(id.changeOf(found.first().entry.documentPath), FileIdentity::Change::None);
    put(file, "other\r\n");
    QCOMPARE(id.changeOf(found.first().entry.documentPath), FileIdentity::Change::Changed);
}

void tst_filenames::everyDoorGivesTheBytes()
{
    // Every way a path enters the program gives the name's very bytes, and
    // the file read through it is the file named.
    QFETCH(QByteArray, name);
    const QByteArray file = folder() + '/' + name;
    put(file, "mine\r\n");
    QList<std::pair<const char *, FilePath>> doors;
    const char *argv[] = {"brvn", file.constData(), "/", "other.exs"};
    doors.append({"command line", CommandLine::files(4, argv).value(0)});
    // A drop as the desktop hands it over: the bytes percent-encoded.
    const QByteArray uri = "file://" + file.toPercentEncoding("/");
    doors.append({"drop", CommandLine::droppedFiles(uri + "\r\n").value(0)});
    // The open dialog's answer and a recent entry are texts.
    doors.append({"dialog or recent entry", FilePath::fromName(named(file).name())});
    const QList<QByteArray> listed = FileSystem::namesIn(named(folder()));
    QCOMPARE(listed, QList<QByteArray>{name});
    doors.append({"folder listing", named(folder()) / listed.first()});
    for (const auto &[door, path] : doors) {
        QVERIFY2(path.bytes() == file, door);
        QByteArray bytes;
        QVERIFY2(DocumentFile::readBytes(path, bytes, nullptr, nullptr), door);
        QCOMPARE(bytes, QByteArray("mine\r\n"));
    }
}

QTEST_GUILESS_MAIN(tst_filenames)
#include "tst_filenames.moc"
