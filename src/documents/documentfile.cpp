#include "documentfile.h"

#include "documents/messages.h"

#include "platform/systemreason.h"
#include "platform/utf8.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <csignal>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace DocumentFile {
namespace {

// Closes a descriptor on every way out; close() errors that matter are
// checked where the descriptor is closed on purpose.
class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

QByteArray dirOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

// The file a path finally names: a save through a symbolic link replaces the
// link's target and leaves the link in place. A dangling link names the file
// it would create.
bool resolveLinks(QByteArray &path, int *err)
{
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st;
        if (::lstat(path.constData(), &st) != 0) {
            if (errno == ENOENT)
                return true;
            *err = errno;
            return false;
        }
        if (!S_ISLNK(st.st_mode))
            return true;
        QByteArray target(qsizetype(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, Qt::Uninitialized);
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (n < 0) {
            *err = errno;
            return false;
        }
        target.truncate(n);
        path = target.startsWith('/') ? target : dirOf(path) + '/' + target;
    }
    *err = ELOOP;
    return false;
}

bool writeAll(int fd, const char *data, qsizetype size, int *err)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(std::min<qsizetype>(size, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *err = errno;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Reads the whole of fd from its current position.
// A large block is mapped in pages of 2 MiB where the system allows it:
// reading a file of tens of megabytes then costs a few faults instead of
// thousands.
void adviseLargePages(QByteArray &block)
{
    constexpr quintptr Large = quintptr(2) << 20;
    const auto start = (quintptr(block.data()) + Large - 1) & ~(Large - 1);
    const auto end = (quintptr(block.data()) + quintptr(block.capacity())) & ~(Large - 1);
    if (end > start)
        ::madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
}

bool readAll(int fd, QByteArray &out, qsizetype sizeHint, int *err)
{
    out.clear();
    // Room for the read that finds the end, so that a file read whole is
    // not moved to a larger block for it.
    out.reserve(sizeHint + 65536);
    adviseLargePages(out);
    for (;;) {
        if (out.capacity() - out.size() < 65536)
            out.reserve(out.size() * 2 + 65536);
        const qsizetype room = out.capacity() - out.size();
        const qsizetype old = out.size();
        out.resize(out.capacity());
        ssize_t n;
        do
            n = ::read(fd, out.data() + old, size_t(room));
        while (n < 0 && errno == EINTR);
        if (n < 0) {
            *err = errno;
            out.truncate(old);
            return false;
        }
        out.truncate(old + n);
        if (n == 0)
            return true;
    }
}

QByteArray baseOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray shortHash(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(16);
}

// The file that a save writes in full before it takes the document's place:
// hidden, beside it, named after it and after the process, so that two
// programs saving the same file at once never share one. One that a killed
// save left behind is removed once its process is gone.
QByteArray temporaryPrefixFor(const QByteArray &target)
{
    const QByteArray base = baseOf(target);
    if (base.size() <= 200)
        return "." + base + ".brvn-save-";
    return ".brvn-save-" + shortHash(base) + "-";
}

QByteArray temporaryFor(const QByteArray &target)
{
    return dirOf(target) + '/' + temporaryPrefixFor(target) + QByteArray::number(qint64(::getpid()));
}

// The names in dir, as the file system's bytes.
QList<QByteArray> namesIn(const QByteArray &dir)
{
    QList<QByteArray> names;
    DIR *d = ::opendir(dir.constData());
    if (!d)
        return names;
    while (const dirent *e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(d);
    return names;
}

// The temporaries in dir that match whose save's process has ended: the
// process id closes each name.
template<typename Match>
void removeEndedTemporaries(const QByteArray &dir, Match matches)
{
    for (const QByteArray &name : namesIn(dir)) {
        if (!matches(name))
            continue;
        bool ok = false;
        const qint64 pid = name.mid(name.lastIndexOf('-') + 1).toLongLong(&ok);
        if (ok && pid > 0 && pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            ::unlink(QByteArray(dir + '/' + name).constData());
    }
}

void removeStaleTemporaries(const QByteArray &target)
{
    const QByteArray prefix = temporaryPrefixFor(target);
    const QByteArray dir = dirOf(target);
    // The one name that earlier versions gave every save of the file.
    ::unlink(QByteArray(dir + '/' + prefix.chopped(1)).constData());
    removeEndedTemporaries(dir, [&](const QByteArray &name) { return name.startsWith(prefix); });
}

// A temporary file that goes again unless it was renamed into its place
// (armed = false) before the scope ends.
struct TemporaryFile {
    const QByteArray &path;
    bool armed = true;
    ~TemporaryFile()
    {
        if (armed)
            ::unlink(path.constData());
    }
};

int createTemporary(const QByteArray &tempPath, int *err)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A new file gets the usual permissions less the umask, like any
        // other program's; a replaced one gets its own back afterwards.
        const int fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0)
            return fd;
        // Only this process's own name can be in the way: a save of its
        // own that was cut short.
        if (errno != EEXIST || ::unlink(tempPath.constData()) != 0)
            break;
    }
    *err = errno;
    return -1;
}

// Extended attributes, ACLs among them, of the file being replaced, onto its
// successor where the system lets this process set them.
void copyAttributes(const QByteArray &from, int toFd)
{
    const ssize_t listSize = ::llistxattr(from.constData(), nullptr, 0);
    if (listSize <= 0)
        return;
    QByteArray names(listSize, Qt::Uninitialized);
    const ssize_t got = ::llistxattr(from.constData(), names.data(), size_t(names.size()));
    if (got <= 0)
        return;
    names.truncate(got);
    for (const QByteArray &name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        const ssize_t size = ::lgetxattr(from.constData(), name.constData(), nullptr, 0);
        if (size < 0)
            continue;
        QByteArray value(size, Qt::Uninitialized);
        const ssize_t read = ::lgetxattr(from.constData(), name.constData(), value.data(), size_t(value.size()));
        if (read >= 0)
            (void)::fsetxattr(toFd, name.constData(), value.constData(), size_t(read), 0);
    }
}

bool pwriteAll(int fd, const char *data, qsizetype size, int *err)
{
    off_t at = 0;
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(std::min<qsizetype>(size, 1 << 30)), at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *err = errno;
            return false;
        }
        data += n;
        size -= n;
        at += n;
    }
    return true;
}

// Compares what the file now holds with the bytes, a piece at a time so a
// large file is not held twice.
bool holds(const QByteArray &path, const QByteArray &bytes, int *err)
{
    Fd fd(::open(path.constData(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        *err = errno;
        return false;
    }
    QByteArray piece(1 << 20, Qt::Uninitialized);
    qsizetype done = 0;
    for (;;) {
        const ssize_t n = ::read(fd.get(), piece.data(), size_t(piece.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *err = errno;
            return false;
        }
        if (n == 0)
            break;
        if (done + n > bytes.size() || memcmp(piece.constData(), bytes.constData() + done, size_t(n)) != 0) {
            *err = EIO;
            return false;
        }
        done += n;
    }
    if (done != bytes.size()) {
        *err = EIO;
        return false;
    }
    return true;
}

void syncFolder(const QByteArray &dir)
{
    Fd folder(::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        (void)::fsync(folder.get());
}

// The temporary file, written in full, checked and renamed over the target.
// Returns 0, or the error; *noTemporary tells that the folder took no new
// file at all.
int replaceAtomically(const QByteArray &target, const struct stat *old, const QByteArray &bytes,
                      bool *noTemporary)
{
    int err = 0;
    const QByteArray tempPath = temporaryFor(target);
    Fd fd(createTemporary(tempPath, &err));
    if (!fd.valid()) {
        *noTemporary = true;
        return err;
    }
    TemporaryFile cleanup{tempPath};

    if (old) {
        // Owner first: changing it may clear the set-id bits that the mode
        // then restores. Without the right to give the file away (not root),
        // keeping at least the group lets the group's members go on writing.
        if (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) {
            if (::fchown(fd.get(), old->st_uid, old->st_gid) != 0)
                (void)::fchown(fd.get(), uid_t(-1), old->st_gid);
        }
        if (::fchmod(fd.get(), old->st_mode & 07777) != 0)
            return errno;
        copyAttributes(target, fd.get());
    }
    if (!writeAll(fd.get(), bytes.constData(), bytes.size(), &err))
        return err;
    // On the drive before the rename: after a crash the name must not point
    // at a file whose blocks never arrived.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS)
        return errno;
    if (::close(fd.release()) != 0 && errno != EINTR)
        return errno;
    if (!holds(tempPath, bytes, &err))
        return err;
    if (::rename(tempPath.constData(), target.constData()) != 0)
        return errno;
    cleanup.armed = false;
    // The rename itself reaches the drive with the folder.
    syncFolder(dirOf(target));
    return 0;
}

// Where the earlier contents of a file written in place are kept until the
// write has reached the drive: one name per file, so that a copy left by a
// killed save is replaced and removed by the next one.
QByteArray recoveryCopyFor(const QByteArray &target)
{
    QByteArray base = baseOf(target);
    if (base.size() > 150)
        base = base.right(150);
    return recoveryFolder().bytes() + '/' + shortHash(target) + '-' + base;
}

// Beside each copy, which file it belongs to: the copy's name is too short
// to tell, and a copy is offered at the next start without the file being
// opened first.
QByteArray copyOwnerFor(const QByteArray &target)
{
    return recoveryFolder().bytes() + "/." + shortHash(target) + ".original";
}

void dropCopy(const QByteArray &target)
{
    const QByteArray copy = recoveryCopyFor(target), owner = copyOwnerFor(target);
    ::unlink(copy.constData());
    ::unlink(owner.constData());
    // Writes of either that a killed save cut short.
    removeStaleTemporaries(copy);
    removeStaleTemporaries(owner);
}

// For a file whose folder takes no new file, or that has other names (hard
// links) that a rename would part from it: the bytes are written into the
// file itself, once there is room for them and a copy of the earlier
// contents is safe in the cache folder. A write that fails puts the earlier
// contents back.
bool writeInPlace(const QByteArray &target, const struct stat &old, const QByteArray &bytes, QString *why,
                  bool keepLeftoverCopy)
{
    int err = 0;
    Fd fd(::open(target.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.valid()) {
        *why = SystemReason::text(errno);
        return false;
    }
    QByteArray before;
    try {
        if (!readAll(fd.get(), before, qsizetype(old.st_size), &err)) {
            *why = SystemReason::text(err);
            return false;
        }
    } catch (const std::bad_alloc &) {
        *why = SystemReason::text(ENOMEM);
        return false;
    }

    // Room first: a drive that fills up half-way would leave the file cut.
    if (bytes.size() > before.size()) {
        if (::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0) {
            if (errno != EOPNOTSUPP && errno != ENOSYS) {
                *why = SystemReason::text(errno);
                return false;
            }
            struct statvfs vfs;
            const qint64 needed = bytes.size() - qint64(old.st_blocks) * 512;
            if (::fstatvfs(fd.get(), &vfs) == 0 && needed > 0
                && qint64(vfs.f_bavail) * qint64(vfs.f_frsize) < needed) {
                *why = SystemReason::text(ENOSPC);
                return false;
            }
        }
    }

    // A copy that a save cut short left behind holds the last whole
    // contents, while the file may hold neither version: it is kept as it
    // is until a write of the file has been read back whole.
    const QByteArray copy = recoveryCopyFor(target);
    removeStaleTemporaries(copy);
    struct stat kept;
    const bool earlierCopy = ::stat(copy.constData(), &kept) == 0;
    if (!earlierCopy) {
        makeFolder(recoveryFolder());
        bool noTemporary = false;
        // Which file it was matters less than the copy itself: no owner
        // only means the copy is offered when its file is opened.
        replaceAtomically(copyOwnerFor(target), nullptr, target, &noTemporary);
        if (const int copyErr = replaceAtomically(copy, nullptr, before, &noTemporary)) {
            *why = SystemReason::recoveryCopyFailed(SystemReason::text(copyErr));
            return false;
        }
    }

    if (pwriteAll(fd.get(), bytes.constData(), bytes.size(), &err) && ::ftruncate(fd.get(), off_t(bytes.size())) == 0
        && (::fsync(fd.get()) == 0 || errno == EINVAL) && holds(target, bytes, &err)) {
        if (!earlierCopy || !keepLeftoverCopy)
            dropCopy(target);
        return true;
    }
    if (!err)
        err = errno;
    int restoreErr = 0;
    if (pwriteAll(fd.get(), before.constData(), before.size(), &restoreErr)
        && ::ftruncate(fd.get(), off_t(before.size())) == 0 && ::fsync(fd.get()) == 0) {
        // What was put back is the copy only if this save made the copy.
        if (!earlierCopy)
            dropCopy(target);
        *why = SystemReason::text(err);
        return false;
    }
    *why = SystemReason::text(err) + QStringLiteral("\r\n")
           + SystemReason::earlierContentsKeptAt(Utf8::fileName(copy));
    return false;
}

// The path with its links followed, or nothing when it cannot be.
std::optional<QByteArray> resolved(const FilePath &path)
{
    QByteArray target = path.bytes();
    int err = 0;
    if (target.isEmpty() || !resolveLinks(target, &err))
        return std::nullopt;
    return target;
}

}  // namespace

QList<QByteArray> namesIn(const FilePath &folder)
{
    return namesIn(folder.bytes());
}

FilePath recoveryFolder()
{
    // Where the system keeps no cache for the user (no home), the shared
    // temporary folder.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return FilePath::fromName(dir) / "recovery";
}

bool makeFolder(const FilePath &folder)
{
    QByteArray path = folder.bytes();
    for (qsizetype at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/')
            continue;
        const QByteArray part = path.left(at);
        if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

FilePath recoveryCopyPath(const FilePath &path)
{
    const auto target = resolved(path);
    return target ? FilePath::fromBytes(recoveryCopyFor(*target)) : FilePath();
}

FilePath copyOwnerPath(const FilePath &path)
{
    const auto target = resolved(path);
    return target ? FilePath::fromBytes(copyOwnerFor(*target)) : FilePath();
}

std::optional<FilePath> leftoverCopy(const FilePath &path)
{
    const FilePath copy = recoveryCopyPath(path);
    struct stat st;
    if (copy.isEmpty() || ::stat(copy.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return copy;
}

QList<LeftoverCopy> leftoverCopies()
{
    QList<LeftoverCopy> found;
    const QByteArray folder = recoveryFolder().bytes();
    for (const QByteArray &name : namesIn(folder)) {
        if (!name.startsWith('.') || !name.endsWith(".original"))
            continue;
        const QByteArray ownerPath = folder + '/' + name;
        Fd owner(::open(ownerPath.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        if (!owner.valid())
            continue;
        QByteArray target(PATH_MAX + 1, Qt::Uninitialized);
        const ssize_t n = ::read(owner.get(), target.data(), size_t(target.size()));
        if (n <= 0)
            continue;
        target.truncate(n);
        // An owner file that is not this copy's: never trusted.
        if (copyOwnerFor(target) != ownerPath)
            continue;
        const FilePath path = FilePath::fromBytes(target);
        if (const auto copy = leftoverCopy(path))
            found.append({path, *copy});
    }
    return found;
}

void dropLeftoverCopy(const FilePath &path)
{
    if (const auto target = resolved(path))
        dropCopy(*target);
}

void tidyFolderAfterKilledSaves(const FilePath &folder)
{
    removeEndedTemporaries(folder.bytes(), [](const QByteArray &name) { return name.contains(".brvn-save-"); });
}

void tidyAfterKilledSaves(const FilePath &path)
{
    if (const auto target = resolved(path))
        removeStaleTemporaries(*target);
}

bool readBytes(const FilePath &path, QByteArray &bytes, ReadError *error, QString *reason)
{
    auto fail = [&](ReadError e, const QString &why) {
        if (error)
            *error = e;
        if (reason)
            *reason = why;
        return false;
    };
    const QByteArray &name = path.bytes();
    // Not blocking: a pipe named as a document must not hang the program.
    Fd fd(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.valid()) {
        const int err = errno;
        return fail(err == ENOENT ? ReadError::NotFound : ReadError::Unreadable, SystemReason::text(err));
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return fail(ReadError::Unreadable, SystemReason::text(errno));
    if (S_ISDIR(st.st_mode))
        return fail(ReadError::Unreadable, SystemReason::text(EISDIR));
    if (!S_ISREG(st.st_mode))
        return fail(ReadError::Unreadable, SystemReason::notRegularFile());
    // Judged by its size before a byte is read: such a file would fill the
    // memory, or take longer to open than anyone waits.
    if (st.st_size > LineFile::LargestFileBytes)
        return fail(ReadError::TooLarge, Messages::fileTooLarge(st.st_size));
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    int err = 0;
    try {
        if (!readAll(fd.get(), bytes, qsizetype(st.st_size), &err))
            return fail(ReadError::Unreadable, SystemReason::text(err));
    } catch (const std::bad_alloc &) {
        bytes = QByteArray();
        return fail(ReadError::OutOfMemory, SystemReason::text(ENOMEM));
    }
    return true;
}

ReadResult read(const FilePath &path)
{
    ReadResult result;
    QByteArray bytes;
    if (!readBytes(path, bytes, &result.error, &result.reason))
        return result;
    try {
        result.content = LineFile::parse(bytes);
    } catch (const std::bad_alloc &) {
        result = ReadResult();
        result.error = ReadError::OutOfMemory;
        result.reason = SystemReason::text(ENOMEM);
    }
    return result;
}

bool write(const FilePath &path, const QByteArray &bytes, QString *reason, bool keepLeftoverCopy)
{
    int err = 0;
    auto fail = [&](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    QByteArray target = path.bytes();
    if (target.isEmpty())
        return fail(SystemReason::text(ENOENT));
    if (!resolveLinks(target, &err))
        return fail(SystemReason::text(err));

    struct stat old;
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return fail(SystemReason::text(errno));
    if (exists) {
        if (S_ISDIR(old.st_mode))
            return fail(SystemReason::text(EISDIR));
        if (!S_ISREG(old.st_mode))
            return fail(SystemReason::notRegularFile());
        // Renaming over the file would get round its read-only mark.
        if (::access(target.constData(), W_OK) != 0)
            return fail(SystemReason::text(errno));
    }

    QString why;
    // A rename would give this name a new file and leave the other names
    // with the old text.
    if (exists && old.st_nlink > 1)
        return writeInPlace(target, old, bytes, &why, keepLeftoverCopy) || fail(why);
    removeStaleTemporaries(target);
    bool noTemporary = false;
    err = replaceAtomically(target, exists ? &old : nullptr, bytes, &noTemporary);
    if (err == 0) {
        // A copy that a killed in-place save left is out of date now.
        if (exists && !keepLeftoverCopy)
            dropCopy(target);
        return true;
    }
    // A folder that takes no new file, or a name that the temporary's
    // longer name would make too long: the careful write in place.
    if (exists && noTemporary && (err == EACCES || err == EPERM || err == ENAMETOOLONG))
        return writeInPlace(target, old, bytes, &why, keepLeftoverCopy) || fail(why);
    return fail(SystemReason::text(err));
}

bool copyInto(const FilePath &from, qint64 offset, qint64 length, const FilePath &to, QString *reason)
{
    int err = 0;
    const auto fail = [&](int e) {
        if (reason)
            *reason = SystemReason::text(e);
        return false;
    };
    QByteArray target = to.bytes();
    if (target.isEmpty())
        return fail(ENOENT);
    if (!resolveLinks(target, &err))
        return fail(err);
    Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.valid() || ::lseek(in.get(), off_t(offset), SEEK_SET) < 0)
        return fail(errno);
    const QByteArray tempPath = temporaryFor(target);
    Fd out(createTemporary(tempPath, &err));
    if (!out.valid())
        return fail(err);
    TemporaryFile cleanup{tempPath};
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (qint64 left = length; left > 0;) {
        const ssize_t n = ::read(in.get(), piece.data(), size_t(std::min<qint64>(left, piece.size())));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? errno : EIO);
        if (!writeAll(out.get(), piece.constData(), n, &err))
            return fail(err);
        left -= n;
    }
    if (::fsync(out.get()) != 0 && errno != EINVAL && errno != EROFS)
        return fail(errno);
    if (::close(out.release()) != 0 && errno != EINTR)
        return fail(errno);
    if (::rename(tempPath.constData(), target.constData()) != 0)
        return fail(errno);
    cleanup.armed = false;
    syncFolder(dirOf(target));
    return true;
}

}  // namespace DocumentFile
