/*
 * Exercises DocumentFile's save, read and leftover-tidying calls against real files in fresh
 * temporary folders. Each result is checked with lstat, extended-attribute calls and folder
 * listings rather than through DocumentFile itself. Most saves must replace the file and leave no
 * temporary beside it. A file with a second hard-linked name is written in place instead, and its
 * earlier contents are kept under the recovery folder of the cache path until the save completes.
 * initTestCase points XDG_CACHE_HOME at a folder of this test's own, so those copies never reach
 * the user's cache. Failure rows check the reason text and that the existing file is unchanged.
 */
#include "documents/documentfile.h"

#include "support/scriptedservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QProcess>
#include <QTest>

#include <sys/xattr.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

FilePath fp(const QString &path)
{
    return FilePath::fromName(path);
}

// Uses lstat, so a symbolic link reports itself rather than its target; savesThroughASymbolicLink
// relies on this for S_ISLNK. The return value is ignored, so a missing path gives the zero-filled
// struct: inode 0, mode 0.
struct stat statOf(const QString &path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Files left in a folder besides the expected ones: a save must leave no
// temporary file behind, whether it succeeded or not.
QStringList leftovers(const QString &dir, const QStringList &expected)
{
    // Hidden is needed because save temporaries start with a dot, and System because a fifo counts
    // as one in QDir. For example, found {"a.exs", ".a.exs.brvn-save"} with expected {"a.exs"}
    // returns the temporary alone.
    QStringList found = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : expected)
        found.removeAll(name);
    return found;
}

}  // namespace

// Each slot makes its own QTemporaryDir, so one test's files never meet another's; only m_cache is
// shared across slots.
class tst_documentfile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void replacesTheFileAndLeavesNoTrace();
    void hardLinkedFileIsWrittenInPlace();
    void keepsPermissionsOwnerAndGroup();
    void savesThroughASymbolicLink();
    void keepsExtendedAttributes();
    void staleTemporariesOfEndedSaves();
    void cutInPlaceSaveKeepsTheGoodCopy();
    void longNameWrittenInPlace();
    void failedSavesKeepTheFileAndSayWhy_data();
    void failedSavesKeepTheFileAndSayWhy();
    void readFailures_data();
    void readFailures();
    void copyKeepsThePromisesOfWrite_data();
    void copyKeepsThePromisesOfWrite();

private:
    // Its path becomes XDG_CACHE_HOME, so copies of in-place saves land under m_cache/recovery,
    // which hardLinkedFileIsWrittenInPlace and cutInPlaceSaveKeepsTheGoodCopy inspect.
    QTemporaryDir m_cache;
};

void tst_documentfile::initTestCase()
{
    // Copies of files written in place go to the cache folder: a folder of
    // this test's own.
    QVERIFY(m_cache.isValid());
    // Set before any slot saves, so every in-place copy in this run goes under m_cache.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
}

void tst_documentfile::replacesTheFileAndLeavesNoTrace()
{
    QTemporaryDir dir;
    // A non-ASCII name checks that the temporary's name is built from the same bytes; the stale
    // temporary below carries no process id.
    const QString path = dir.filePath(QStringLiteral("作者.exs"));
    // What a killed save leaves behind goes with the next save.
    writeBytes(dir.filePath(QStringLiteral(".作者.exs.brvn-save")), "half");
    QString reason;
    // The file does not exist yet, so this first write creates it; the second must replace it.
    QVERIFY(DocumentFile::write(fp(path), "first\r\n", &reason));
    QVERIFY(DocumentFile::write(fp(path), "second\r\n", &reason));
    QCOMPARE(readBytes(path), QByteArray("second\r\n"));
    // An empty list means both the planted temporary and any made by these two saves are gone.
    QCOMPARE(leftovers(dir.path(), {QStringLiteral("作者.exs")}), QStringList());

    QByteArray bytes;
    // The read works with both trailing outputs left null.
    QVERIFY(DocumentFile::readBytes(fp(path), bytes, nullptr, nullptr));
    QCOMPARE(bytes, QByteArray("second\r\n"));
}

void tst_documentfile::hardLinkedFileIsWrittenInPlace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.exs"));
    const QString other = dir.filePath(QStringLiteral("b.exs"));
    writeBytes(path, "old text\r\n");
    // The hard link gives the file a second name, which is what sends the save down the in-place
    // path.
    QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()) == 0);
    // Recorded so the test can prove the same inode was rewritten: a replace-by-rename would give
    // path a new inode and leave b.exs holding the old text.
    const ino_t inode = statOf(path).st_ino;
    QString reason;
    // Longer, then shorter: the file is cut to the new length.
    QVERIFY2(DocumentFile::write(fp(path), "a much longer new text\r\n", &reason), qPrintable(reason));
    QVERIFY2(DocumentFile::write(fp(path), "new\r\n", &reason), qPrintable(reason));
    // b.exs only sees the new, shorter text if the shared inode was rewritten and then cut to 5
    // bytes.
    QCOMPARE(readBytes(other), QByteArray("new\r\n"));
    QCOMPARE(statOf(path).st_ino, inode);
    QCOMPARE(leftovers(dir.path(), {QStringLiteral("a.exs"), QStringLiteral("b.exs")}), QStringList());
    // The recovery folder exists after an in-place save, yet it must be empty: the copy of the
    // earlier contents goes once the save completes.
    QVERIFY(QDir(m_cache.path() + QStringLiteral("/recovery")).exists());
    QCOMPARE(leftovers(m_cache.path() + QStringLiteral("/recovery"), {}), QStringList());
}

void tst_documentfile::keepsPermissionsOwnerAndGroup()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/shared.exs");
    const QByteArray name = QFile::encodeName(path);
    writeBytes(path, "old\r\n");
    // 0640 differs from the 0644 a new file would get under umask 022, so a mode that is not kept
    // would show.
    QCOMPARE(::chmod(name.constData(), 0640), 0);
    // Only root may chown to another user, so the owner checks below run as root alone.
    const bool root = ::geteuid() == 0;
    // As root, the file of another user: it must stay that user's file, or
    // its owner could no longer save it.
    if (root)
        QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
    QString reason;
    QVERIFY2(DocumentFile::write(fp(path), "new\r\n", &reason), qPrintable(reason));
    const struct stat st = statOf(path);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits.
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    if (root) {
        QCOMPARE(st.st_uid, uid_t(65534));
        QCOMPARE(st.st_gid, gid_t(65534));
    }
    QCOMPARE(readBytes(path), QByteArray("new\r\n"));

    // A new file gets the usual permissions less the umask.
    const mode_t mask = ::umask(022);
    QVERIFY(DocumentFile::write(fp(dir.filePath(QStringLiteral("fresh.exs"))), "x", &reason));
    ::umask(mask);
    QCOMPARE(statOf(dir.filePath(QStringLiteral("fresh.exs"))).st_mode & 07777, mode_t(0644));
}

void tst_documentfile::savesThroughASymbolicLink()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("real")));
    const QString target = dir.filePath(QStringLiteral("real/doc.exs"));
    const QString link = dir.filePath(QStringLiteral("link.exs"));
    writeBytes(target, "old\r\n");
    // The link's target is relative, so it resolves against the link's own folder to real/doc.exs.
    QVERIFY(QFile::link(QStringLiteral("real/doc.exs"), link));
    QString reason;
    QVERIFY2(DocumentFile::write(fp(link), "new\r\n", &reason), qPrintable(reason));
    // The link must still be a link: a save that replaced link.exs with a regular file would fail
    // this even with the right text.
    QVERIFY(S_ISLNK(statOf(link).st_mode));
    QCOMPARE(readBytes(target), QByteArray("new\r\n"));
    // The save must leave nothing in the target's folder.
    QCOMPARE(leftovers(dir.filePath(QStringLiteral("real")), {QStringLiteral("doc.exs")}), QStringList());
}

void tst_documentfile::keepsExtendedAttributes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.exs"));
    const QByteArray name = QFile::encodeName(path);
    writeBytes(path, "old\r\n");
    // Needs a file system that accepts user extended attributes; the four bytes are written with
    // no flags.
    QCOMPARE(::setxattr(name.constData(), "user.probe", "kept", 4, 0), 0);
    QString reason;
    QVERIFY2(DocumentFile::write(fp(path), "new\r\n", &reason), qPrintable(reason));
    // Zero-filled, so QByteArray(value) stops after the four bytes getxattr returns.
    char value[16] = {};
    QCOMPARE(::getxattr(name.constData(), "user.probe", value, sizeof value), ssize_t(4));
    QCOMPARE(QByteArray(value), QByteArray("kept"));
}

void tst_documentfile::staleTemporariesOfEndedSaves()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.exs"));
    writeBytes(path, "old\r\n");
    // One of a process that has ended, one of this process's parent, which
    // runs: only the first goes.
    QProcess ended;
    // The process exits at once; waiting for it to finish before using its id makes that id one of
    // an ended process.
    ended.start(QStringLiteral("true"), {});
    QVERIFY(ended.waitForStarted());
    const qint64 endedPid = ended.processId();
    QVERIFY(ended.waitForFinished());
    const QString dead = dir.filePath(QStringLiteral(".a.exs.brvn-save-%1").arg(endedPid));
    // The parent of the test process runs for the whole test, so a temporary with its id stands
    // for a save still under way.
    const QString live = dir.filePath(QStringLiteral(".a.exs.brvn-save-%1").arg(::getppid()));
    writeBytes(dead, "half");
    writeBytes(live, "half");
    DocumentFile::tidyAfterKilledSaves(fp(path));
    QVERIFY(!QFile::exists(dead));
    QVERIFY(QFile::exists(live));
    QString reason;
    QVERIFY(DocumentFile::write(fp(path), "new\r\n", &reason));
    // The save tidies too, and it also spares the live temporary, which is why the live name is
    // among the expected entries.
    QCOMPARE(leftovers(dir.path(), {QStringLiteral("a.exs"), QFileInfo(live).fileName()}), QStringList());
}

void tst_documentfile::cutInPlaceSaveKeepsTheGoodCopy()
{
    // A file with a second name is written in place; a save cut short there
    // leaves the file holding neither version and the earlier contents in
    // the cache folder.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.exs"));
    const QString other = dir.filePath(QStringLiteral("b.exs"));
    // Six bytes stand for a file cut short part-way through an in-place write.
    writeBytes(path, "cut te");
    QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()) == 0);
    QVERIFY(!LeftoverCopies().of(fp(path)));
    // copyPath only names where the copy would go; the folder may not exist yet, hence mkpath.
    const QString copy = LeftoverCopies().copyPath(fp(path)).name();
    QVERIFY(QDir().mkpath(QFileInfo(copy).absolutePath()));
    writeBytes(copy, "good\r\n");
    // Once a file sits at copyPath, of reports it for the name written.
    QCOMPARE(LeftoverCopies().of(fp(path)), fp(copy));
    QCOMPARE(LeftoverCopies().of(fp(other)), std::nullopt);  // named after the name written

    // The next save in place goes through: only then is the copy gone.
    QString reason;
    // a.exs still has a second name, so this save is in place too; the copy is expected to be gone
    // only after it succeeds.
    QVERIFY2(DocumentFile::write(fp(path), "new text\r\n", &reason), qPrintable(reason));
    QCOMPARE(readBytes(other), QByteArray("new text\r\n"));
    QVERIFY(!LeftoverCopies().of(fp(path)));
}

void tst_documentfile::longNameWrittenInPlace()
{
    QTemporaryDir dir;
    // A name that fits, but not with the temporary file's longer name.
    const QString path = dir.filePath(QString(250, QLatin1Char('n')) + QStringLiteral(".exs"));
    writeBytes(path, "old\r\n");
    QString reason;
    QVERIFY2(DocumentFile::write(fp(path), "new\r\n", &reason), qPrintable(reason));
    QCOMPARE(readBytes(path), QByteArray("new\r\n"));
    QCOMPARE(leftovers(dir.path(), {QFileInfo(path).fileName()}), QStringList());
}

void tst_documentfile::failedSavesKeepTheFileAndSayWhy_data()
{
    // Each reason is matched as a substring, so the message may carry more text around it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "no/such/a.exs" << QStringLiteral("見つかりません");
    QTest::newRow("a folder at the path") << "folder" << QStringLiteral("フォルダーです");
    // A path through a regular file, which the OS rejects with "not a directory".
    QTest::newRow("a file where a folder should be") << "plain.exs/a.exs" << QStringLiteral("フォルダーではない");
    QTest::newRow("a pipe at the path") << "pipe" << QStringLiteral("通常のファイルではありません");
}

void tst_documentfile::failedSavesKeepTheFileAndSayWhy()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // All three fixtures are made in every row, so rows differ only in the name saved to, and
    // leftovers can list one fixed set.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    writeBytes(dir.filePath(QStringLiteral("plain.exs")), "keep\r\n");
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0644), 0);
    QString got;
    QVERIFY(!DocumentFile::write(fp(dir.filePath(name)), "new\r\n", &got));
    QVERIFY2(got.contains(reason), qPrintable(got));
    // plain.exs must be unchanged, which matters most for the row that saves beneath it.
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("plain.exs"))), QByteArray("keep\r\n"));
    // A failed save must leave no temporary behind either.
    QCOMPARE(leftovers(dir.path(), {QStringLiteral("folder"), QStringLiteral("plain.exs"), QStringLiteral("pipe")}),
             QStringList());
}

void tst_documentfile::readFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << "none.exs" << int(DocumentFile::ReadError::NotFound)
                                  << QStringLiteral("見つかりません");
    QTest::newRow("a folder") << "folder" << int(DocumentFile::ReadError::Unreadable)
                              << QStringLiteral("フォルダーです");
    // A pipe that nobody writes to would wait for ever.
    QTest::newRow("a pipe") << "pipe" << int(DocumentFile::ReadError::Unreadable)
                            << QStringLiteral("通常のファイルではありません");
    // Judged by its size before a byte is read.
    QTest::newRow("larger than a document may be") << "huge.exs" << int(DocumentFile::ReadError::TooLarge)
                                                   << QStringLiteral("ファイルが大きすぎます（268,435,457バイト）。"
                                                                     "268,435,456バイトを超えるファイルは開けません。");
}

void tst_documentfile::readFailures()
{
    QFETCH(QString, name);
    QFETCH(int, error);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0644), 0);
    QFile huge(dir.filePath(QStringLiteral("huge.exs")));  // takes no room on the disk
    // resize grows the file to one byte past the limit without writing anything.
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(LineFile::LargestFileBytes + 1));
    huge.close();
    const DocumentFile::ReadResult r = DocumentFile::read(fp(dir.filePath(name)));
    QCOMPARE(int(r.error), error);
    QVERIFY2(r.reason.contains(reason), qPrintable(r.reason));
}

void tst_documentfile::copyKeepsThePromisesOfWrite_data()
{
    // Work that no document could hold is copied into the file the author
    // names, a piece at a time: that file is treated as a save treats it.
    QTest::addColumn<QString>("promise");
    QTest::addColumn<bool>("copy");
    // Six promises, each run once through write and once through copyInto, give twelve rows.
    for (const char *promise : {"read-only refused", "mode kept", "owner kept", "attributes kept",
                                "other names see it", "link stays a link"}) {
        QTest::addRow("write: %s", promise) << QString::fromLatin1(promise) << false;
        QTest::addRow("copy: %s", promise) << QString::fromLatin1(promise) << true;
    }
}

void tst_documentfile::copyKeepsThePromisesOfWrite()
{
    QFETCH(QString, promise);
    QFETCH(bool, copy);
    const bool root = ::geteuid() == 0;
    // Skipped rather than failed: without root, chown to another user is refused by the OS before
    // DocumentFile is reached.
    if (promise == u"owner kept" && !root)
        QSKIP("giving a file to another user needs root");
    QTemporaryDir dir;
    // Another user reaches the folder: the read-only file is refused to him.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath(QStringLiteral("target.exs"));
    const QByteArray name = QFile::encodeName(path);
    writeBytes(path, "old\r\n");
    const QString source = dir.filePath(QStringLiteral("journal"));
    // copyInto below takes 6 and 5: skipping the 6 bytes "head\n\n" leaves the 5 bytes "new\r\n",
    // the same text write saves.
    writeBytes(source, "head\n\nnew\r\n");
    // Saves go to path unless the link row points them at a link to it; every check of contents
    // still reads path.
    QString target = path;
    if (promise == u"read-only refused")
        QCOMPARE(::chmod(name.constData(), 0444), 0);
    if (promise == u"mode kept")
        QCOMPARE(::chmod(name.constData(), 0600), 0);
    if (promise == u"owner kept")
        QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
    if (promise == u"attributes kept")
        QCOMPARE(::setxattr(name.constData(), "user.probe", "kept", 4, 0), 0);
    if (promise == u"other names see it")
        QCOMPARE(::link(name.constData(), QFile::encodeName(dir.filePath(QStringLiteral("other.exs"))).constData()), 0);
    if (promise == u"link stays a link") {
        target = dir.filePath(QStringLiteral("link.exs"));
        QVERIFY(QFile::link(QStringLiteral("target.exs"), target));
    }
    // One lambda for both rows, so write and copyInto face exactly the same file and checks.
    const auto save = [&](QString *reason) {
        return copy ? DocumentFile::copyInto(fp(source), 6, 5, fp(target), reason)
                    : DocumentFile::write(fp(target), "new\r\n", reason);
    };

    QString reason;
    if (promise == u"read-only refused") {
        // Root may write anything; the promise is another user's.
        if (root)
            QCOMPARE(::seteuid(65534), 0);
        const bool saved = save(&reason);
        if (root)
            QCOMPARE(::seteuid(0), 0);
        QVERIFY(!saved);
        QVERIFY2(reason.contains(u"アクセスが拒否"), qPrintable(reason));
        // A refused save keeps the old contents and leaves no temporary.
        QCOMPARE(readBytes(path), QByteArray("old\r\n"));
        QCOMPARE(leftovers(dir.path(), {QStringLiteral("target.exs"), QStringLiteral("journal")}), QStringList());
        return;
    }
    QVERIFY2(save(&reason), qPrintable(reason));
    QCOMPARE(readBytes(path), QByteArray("new\r\n"));
    // For the link row path is the real file, so its mode, owner and attributes are the ones
    // checked.
    const struct stat st = statOf(path);
    if (promise == u"mode kept")
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
    if (promise == u"owner kept") {
        QCOMPARE(st.st_uid, uid_t(65534));
        QCOMPARE(st.st_gid, gid_t(65534));
    }
    if (promise == u"attributes kept") {
        char value[16] = {};
        QCOMPARE(::getxattr(name.constData(), "user.probe", value, sizeof value), ssize_t(4));
        QCOMPARE(QByteArray(value), QByteArray("kept"));
    }
    if (promise == u"other names see it")
        QCOMPARE(readBytes(dir.filePath(QStringLiteral("other.exs"))), QByteArray("new\r\n"));
    if (promise == u"link stays a link")
        QVERIFY(S_ISLNK(statOf(target).st_mode));
}

QTEST_APPLESS_MAIN(tst_documentfile)
#include "tst_documentfile.moc"
