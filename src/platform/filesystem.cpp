// The program's system calls on files and folders, each behind FileSystem's
// small interface.
#include "filesystem.h"

#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace FileSystem {
namespace {

qint64 nanoseconds(const timespec &t)
{
    // Seconds times 10^9 plus the nanosecond part; a qint64 holds this for times within about 292
    // years of 1970.
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

Status statusOf(const struct stat &st)
{
    Status s;
    s.size = st.st_size;
    // st_blocks counts 512-byte units whatever the file system's own block size, so this is the
    // room the file takes on disk, which can be less than size for a sparse file.
    s.allocatedBytes = qint64(st.st_blocks) * 512;
    // Keeps the permission, set-ID and sticky bits; the file type bits are dropped here and
    // reported through isFolder, isRegular and isLink.
    s.mode = st.st_mode & 07777;
    s.owner = st.st_uid;
    s.group = st.st_gid;
    s.links = st.st_nlink;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.modifiedNs = nanoseconds(st.st_mtim);
    s.statusChangedNs = nanoseconds(st.st_ctim);
    s.isFolder = S_ISDIR(st.st_mode);
    s.isRegular = S_ISREG(st.st_mode);
    s.isLink = S_ISLNK(st.st_mode);
    return s;
}

std::optional<Status> failed(int *err)
{
    // errno is read straight after the failing call, before anything else can change it; err may
    // be null when the caller wants no reason.
    if (err)
        *err = errno;
    return std::nullopt;
}

// A large block is mapped in pages of 2 MiB where the system allows it:
// filling a block of tens of megabytes then costs a few faults instead of
// thousands.
void adviseLargePages(QByteArray &block)
{
    constexpr quintptr Large = quintptr(2) << 20;
    // Only whole 2 MiB spans inside the block are advised: data at 0x1000 with 5 MiB capacity
    // rounds start up to 0x200000 and end down to 0x400000, so one 2 MiB span; a block under 4 MiB
    // may get none.
    const auto start = (quintptr(block.data()) + Large - 1) & ~(Large - 1);
    const auto end = (quintptr(block.data()) + quintptr(block.capacity())) & ~(Large - 1);
    if (end > start)
        ::madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace

File::~File()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

File &File::operator=(File &&other) noexcept
{
    // A move into itself would otherwise close the descriptor it is about to keep.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

File File::open(const FilePath &path, Mode mode, int *err)
{
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::Read:
        // O_NONBLOCK lets opening a FIFO return without waiting for a writer, and block() clears
        // it before reading; O_NOCTTY keeps a terminal from becoming the controlling terminal.
        flags |= O_RDONLY | O_NOCTTY | O_NONBLOCK;
        break;
    case Mode::ReadWrite:
        // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
        flags |= O_RDWR | O_NOFOLLOW;
        break;
    case Mode::CreateExclusive:
        // A new file gets the usual permissions less the umask, like any
        // other program's.
        flags |= O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
        break;
    case Mode::Folder:
        flags |= O_RDONLY | O_DIRECTORY;
        break;
    }
    // The mode 0666 matters only with O_CREAT; on failure the File holds -1 and err, if given,
    // holds the reason.
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0 && err)
        *err = errno;
    return File(fd);
}

std::optional<Status> File::status(int *err) const
{
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        return failed(err);
    return statusOf(st);
}

void File::block()
{
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
}

bool File::readAll(QByteArray &out, qsizetype sizeHint, int *err)
{
    // err must point somewhere, since read() writes it without a check.
    out.clear();
    // Room for the read that finds the end, so that a file read whole is
    // not moved to a larger block for it.
    out.reserve(sizeHint + 65536);
    adviseLargePages(out);
    for (;;) {
        // Grows to twice the data plus 64 KiB when under 64 KiB is free: with a 1 MiB hint and a 1
        // MiB file, the final read that returns 0 still fits in the 64 KiB left over.
        if (out.capacity() - out.size() < 65536)
            out.reserve(out.size() * 2 + 65536);
        const qsizetype old = out.size();
        // The array is stretched to its capacity to read into, then cut back to what was read; on
        // an error (n = -1) it goes back to the old size.
        out.resize(out.capacity());
        const qsizetype n = read(out.data() + old, out.size() - old, err);
        out.truncate(old + std::max<qsizetype>(n, 0));
        if (n <= 0)
            return n == 0;
    }
}

qsizetype File::read(char *data, qsizetype size, int *err)
{
    for (;;) {
        // Retried when a signal interrupts the call; a short count is returned as it is, and 0
        // means end of file.
        const ssize_t n = ::read(m_fd, data, size_t(size));
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            *err = errno;
            return -1;
        }
    }
}

bool File::seek(qint64 offset, int *err)
{
    if (::lseek(m_fd, off_t(offset), SEEK_SET) >= 0)
        return true;
    *err = errno;
    return false;
}

bool File::writeAll(const char *data, qsizetype size, int *err, std::optional<qint64> at)
{
    while (size > 0) {
        // Each call asks for at most 1 GiB, and a short write carries on from where it stopped.
        const size_t piece = size_t(std::min<qsizetype>(size, 1 << 30));
        const ssize_t n = at ? ::pwrite(m_fd, data, piece, off_t(*at)) : ::write(m_fd, data, piece);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *err = errno;
            return false;
        }
        data += n;
        size -= n;
        // pwrite leaves the descriptor's offset where it was, so the position is advanced here.
        if (at)
            *at += n;
    }
    return true;
}

bool File::truncate(qint64 size, int *err)
{
    if (::ftruncate(m_fd, off_t(size)) == 0)
        return true;
    *err = errno;
    return false;
}

bool File::sync(int *err)
{
    // EINVAL and EROFS count as success: the descriptor names something that cannot be synced,
    // such as a special file.
    if (::fsync(m_fd) == 0 || errno == EINVAL || errno == EROFS)
        return true;
    *err = errno;
    return false;
}

bool File::reserve(qint64 size, qint64 allocatedBytes, int *err)
{
    // FALLOC_FL_KEEP_SIZE claims the blocks without changing the size other readers see.
    if (::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0)
        return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS) {
        *err = errno;
        return false;
    }
    // A file system that cannot reserve: at least the free room is enough.
    struct statvfs vfs;
    // Only what the file does not already hold is needed: size 10 MiB with 4 MiB allocated needs 6
    // MiB free; if fstatvfs fails the space counts as enough.
    const qint64 needed = size - allocatedBytes;
    if (::fstatvfs(m_fd, &vfs) == 0 && needed > 0 && qint64(vfs.f_bavail) * qint64(vfs.f_frsize) < needed) {
        *err = ENOSPC;
        return false;
    }
    return true;
}

bool File::takeOwnerAndMode(const Status &of, int *err)
{
    // Without the right to give the file away (not root), keeping at least
    // the group lets the group's members go on writing.
    if (of.owner != ::geteuid() || of.group != ::getegid()) {
        // A uid of -1 leaves the owner as it is, so the fallback sets the group alone; fchmod
        // comes after, since a change of owner can clear the set-ID bits.
        if (::fchown(m_fd, of.owner, of.group) != 0)
            (void)::fchown(m_fd, uid_t(-1), of.group);
    }
    if (::fchmod(m_fd, of.mode) == 0)
        return true;
    *err = errno;
    return false;
}

void File::copyAttributesFrom(const FilePath &path)
{
    const char *from = path.c_str();
    // The first call asks only for the list's size; the names come back separated by NUL bytes,
    // read from a link itself rather than its target.
    const ssize_t listSize = ::llistxattr(from, nullptr, 0);
    if (listSize <= 0)
        return;
    QByteArray names(listSize, Qt::Uninitialized);
    const ssize_t got = ::llistxattr(from, names.data(), size_t(names.size()));
    if (got <= 0)
        return;
    names.truncate(got);
    for (const QByteArray &name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        const ssize_t size = ::lgetxattr(from, name.constData(), nullptr, 0);
        if (size < 0)
            continue;
        QByteArray value(size, Qt::Uninitialized);
        const ssize_t read = ::lgetxattr(from, name.constData(), value.data(), size_t(value.size()));
        // An attribute that cannot be set here is skipped, and the others are still copied.
        if (read >= 0)
            (void)::fsetxattr(m_fd, name.constData(), value.constData(), size_t(read), 0);
    }
}

bool File::close(int *err)
{
    // The descriptor is taken out first so the destructor will not close it again; on Linux an
    // EINTR close has already released the descriptor.
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) == 0 || errno == EINTR)
        return true;
    *err = errno;
    return false;
}

std::optional<Status> status(const FilePath &path, int *err)
{
    struct stat st;
    // stat follows links to the file they name; linkStatus below uses lstat and describes the link
    // itself.
    if (::stat(path.c_str(), &st) != 0)
        return failed(err);
    return statusOf(st);
}

std::optional<Status> linkStatus(const FilePath &path, int *err)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return failed(err);
    return statusOf(st);
}

bool isFolder(const FilePath &path)
{
    // Any failure, including a missing path, counts as not a folder.
    const auto st = status(path);
    return st && st->isFolder;
}

bool isRegularFile(const FilePath &path)
{
    const auto st = status(path);
    return st && st->isRegular;
}

bool isWritable(const FilePath &path, int *err)
{
    // As the process's effective user sees it, which is the one that writes.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0)
        return true;
    if (err)
        *err = errno;
    return false;
}

std::optional<FilePath> resolveLinks(const FilePath &path, int *err)
{
    FilePath at = path;
    // Follows at most 40 links before giving ELOOP.
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st;
        if (::lstat(at.c_str(), &st) != 0) {
            // A missing path ends the walk and is returned as it is, so a link to a file not yet
            // made gives the place it would be.
            if (errno == ENOENT)
                return at;
            if (err)
                *err = errno;
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode))
            return at;
        // A link's st_size is its target's length but is 0 for some, so PATH_MAX is used then;
        // readlink adds no NUL, hence the truncate.
        QByteArray target(qsizetype(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, Qt::Uninitialized);
        const ssize_t n = ::readlink(at.c_str(), target.data(), size_t(target.size()));
        if (n < 0) {
            if (err)
                *err = errno;
            return std::nullopt;
        }
        target.truncate(n);
        // A relative target is taken from the link's own folder: "/a/l" pointing to "b" gives
        // "/a/b".
        at = target.startsWith('/') ? FilePath::fromBytes(target) : at.folder() / target;
    }
    if (err)
        *err = ELOOP;
    return std::nullopt;
}

QList<QByteArray> namesIn(const FilePath &folder)
{
    QList<QByteArray> names;
    DIR *d = ::opendir(folder.c_str());
    if (!d)
        return names;
    // Names come in the order the folder gives them; a folder that will not open gives the same
    // empty list as an empty one.
    while (const dirent *e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(d);
    return names;
}

bool makeFolder(const FilePath &folder)
{
    const QByteArray &path = folder.bytes();
    // Makes each prefix that ends before a slash, then the whole path: "/a/b" makes "/a", then
    // "/a/b"; starting at 1 skips the leading root slash.
    for (qsizetype at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/')
            continue;
        if (::mkdir(path.left(at).constData(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST is also given when a file has the name, so the result is checked to be a folder.
    return isFolder(folder);
}

void syncFolder(const FilePath &folder)
{
    int err = 0;
    // Syncing the folder puts a new or renamed entry in it on disk; any error is dropped.
    File f = File::open(folder, File::Mode::Folder, &err);
    if (f.isOpen())
        (void)f.sync(&err);
}

FilePath absolute(const FilePath &path)
{
    if (path.isAbsolute())
        return path;
    char here[PATH_MAX];
    // If the working folder cannot be read the path stays relative; "." and ".." are kept as
    // written.
    if (!::getcwd(here, sizeof here))
        return path;
    return FilePath::fromBytes(here) / path.bytes();
}

std::optional<FilePath> canonical(const FilePath &path)
{
    // realpath with a null buffer allocates the result, which is freed once copied; it fails when
    // any part is missing.
    char *real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return std::nullopt;
    const FilePath result = FilePath::fromBytes(real);
    std::free(real);
    return result;
}

bool setMode(const FilePath &path, quint32 mode)
{
    return ::chmod(path.c_str(), mode_t(mode)) == 0;
}

bool remove(const FilePath &path, int *err)
{
    // unlink removes a file or a link, not a folder.
    if (::unlink(path.c_str()) == 0)
        return true;
    if (err)
        *err = errno;
    return false;
}

bool rename(const FilePath &from, const FilePath &to, int *err)
{
    // An existing file at the new name is replaced.
    if (::rename(from.c_str(), to.c_str()) == 0)
        return true;
    if (err)
        *err = errno;
    return false;
}

FilePath cacheFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Without a cache location the system's temporary folder is used.
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return FilePath::fromName(dir);
}

}  // namespace FileSystem
