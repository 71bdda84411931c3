#include "documentfile.h"

#include "platform/systemreason.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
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
bool readAll(int fd, QByteArray &out, qsizetype sizeHint, int *err)
{
    out.clear();
    out.reserve(sizeHint + 1);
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

// A name in the folder that no other file has: the new contents are written
// there in full and then renamed over the file in one step.
int createTemporary(const QByteArray &dir, mode_t mode, QByteArray *tempPath, int *err)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = dir + "/.brvn-save-";
        for (int i = 0; i < 8; ++i)
            name += alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))];
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0) {
            *tempPath = name;
            return fd;
        }
        if (errno != EEXIST) {
            *err = errno;
            return -1;
        }
    }
    *err = EEXIST;
    return -1;
}

}  // namespace

bool readBytes(const QString &path, QByteArray &bytes, ReadError *error, QString *reason)
{
    auto fail = [&](ReadError e, const QString &why) {
        if (error)
            *error = e;
        if (reason)
            *reason = why;
        return false;
    };
    const QByteArray name = QFile::encodeName(path);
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

ReadResult read(const QString &path)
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

bool write(const QString &path, const QByteArray &bytes, QString *reason)
{
    int err = 0;
    auto fail = [&](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    QByteArray target = QFile::encodeName(path);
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

    const QByteArray dir = dirOf(target);
    QByteArray tempPath;
    // A new file gets the usual permissions less the umask, like any other
    // program's; a replaced one gets its own back below.
    Fd fd(createTemporary(dir, 0666, &tempPath, &err));
    if (!fd.valid()) {
        if (exists && (err == EACCES || err == EPERM))
            return fail(SystemReason::folderNotWritable());
        return fail(SystemReason::text(err));
    }
    struct Cleanup {
        const QByteArray &path;
        bool armed = true;
        ~Cleanup()
        {
            if (armed)
                ::unlink(path.constData());
        }
    } cleanup{tempPath};

    if (exists) {
        // Owner first: changing it may clear the set-id bits that the mode
        // then restores. Without the right to give the file away (not root),
        // keeping at least the group lets the group's members go on writing.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0)
                (void)::fchown(fd.get(), uid_t(-1), old.st_gid);
        }
        if (::fchmod(fd.get(), old.st_mode & 07777) != 0)
            return fail(SystemReason::text(errno));
    }
    if (!writeAll(fd.get(), bytes.constData(), bytes.size(), &err))
        return fail(SystemReason::text(err));
    // On the drive before the rename: after a crash the name must not point
    // at a file whose blocks never arrived.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS)
        return fail(SystemReason::text(errno));
    if (::close(fd.release()) != 0 && errno != EINTR)
        return fail(SystemReason::text(errno));

    // Read back what the drive now holds under the temporary name before it
    // takes the file's place, a piece at a time so a large file is not held
    // twice.
    {
        Fd check(::open(tempPath.constData(), O_RDONLY | O_CLOEXEC));
        if (!check.valid())
            return fail(SystemReason::text(errno));
        QByteArray piece(1 << 20, Qt::Uninitialized);
        qsizetype done = 0;
        for (;;) {
            const ssize_t n = ::read(check.get(), piece.data(), size_t(piece.size()));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return fail(SystemReason::text(errno));
            if (n == 0)
                break;
            if (done + n > bytes.size() || memcmp(piece.constData(), bytes.constData() + done, size_t(n)) != 0)
                return fail(SystemReason::text(EIO));
            done += n;
        }
        if (done != bytes.size())
            return fail(SystemReason::text(EIO));
    }

    if (::rename(tempPath.constData(), target.constData()) != 0)
        return fail(SystemReason::text(errno));
    cleanup.armed = false;
    // The rename itself reaches the drive with the folder.
    Fd folder(::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        (void)::fsync(folder.get());
    return true;
}

}  // namespace DocumentFile
