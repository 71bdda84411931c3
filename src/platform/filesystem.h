#pragma once

#include "platform/filepath.h"

#include <QByteArray>
#include <QList>
#include <optional>

// The one place the program reaches the disk: every system call on files and
// folders, on FilePath only, each failure given back as the system's error
// number for the caller to explain. Above this layer no code names a
// descriptor, a stat structure or errno's meaning.
namespace FileSystem {

// What the system knows of a file apart from its contents.
struct Status {
    qint64 size = 0;
    qint64 allocatedBytes = 0;  // the blocks it takes on the drive
    quint32 mode = 0;           // the permission bits, set-id and sticky included
    quint32 owner = 0;
    quint32 group = 0;
    quint64 links = 0;  // names the file has (hard links)
    quint64 device = 0;
    quint64 inode = 0;
    qint64 modifiedNs = 0;       // nanoseconds since the epoch
    qint64 statusChangedNs = 0;  // the same, for the last change of name, mode or owner
    bool isFolder = false;
    bool isRegular = false;
    bool isLink = false;  // only from linkStatus()
};

// An open file, closed on every way out.
class File
{
public:
    enum class Mode {
        Read,             // reading; a pipe or a device never blocks the open
        ReadWrite,        // reading and writing an existing file, not through a link
        CreateExclusive,  // a new file that must not exist yet, not through a link
        Folder,           // a folder, to sync it
    };

    File() = default;
    ~File();
    File(File &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    File &operator=(File &&other) noexcept;
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    // Invalid on failure, with the error in *err.
    static File open(const FilePath &path, Mode mode, int *err);

    bool isOpen() const { return m_fd >= 0; }
    std::optional<Status> status(int *err) const;
    // A file opened not to block is read as every other from here on.
    void block();

    // The whole of the file from the current position; sizeHint is the
    // size expected, so that a file read whole is not moved in memory.
    bool readAll(QByteArray &out, qsizetype sizeHint, int *err);
    // Up to size bytes: how many came (0 at the end), -1 with *err.
    qsizetype read(char *data, qsizetype size, int *err);
    bool seek(qint64 offset, int *err);
    // Every byte, at the current position or, given at, from that offset on.
    bool writeAll(const char *data, qsizetype size, int *err, std::optional<qint64> at = std::nullopt);
    bool truncate(qint64 size, int *err);
    // On the drive; a file system that cannot sync (EINVAL, EROFS) counts as done.
    bool sync(int *err);
    // Makes sure the drive has room for size bytes before they are written.
    bool reserve(qint64 size, qint64 allocatedBytes, int *err);
    // The owner and group first (which may clear set-id bits), then the mode;
    // a group kept where the owner cannot be given away. False with *err only
    // when the mode could not be set.
    bool takeOwnerAndMode(const Status &of, int *err);
    // Extended attributes (ACLs among them) of another file, as far as the
    // system lets this process set them.
    void copyAttributesFrom(const FilePath &path);
    // Closed on purpose: the error of a write the system reports only now.
    bool close(int *err);

private:
    explicit File(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

// The file's status, following links; none with *err (ENOENT: no such file).
std::optional<Status> status(const FilePath &path, int *err = nullptr);
// The same for the name itself: a link is not followed.
std::optional<Status> linkStatus(const FilePath &path, int *err = nullptr);
bool isFolder(const FilePath &path);
bool isRegularFile(const FilePath &path);
// Whether this process, as its effective user, may write the file (not the folder).
bool isWritable(const FilePath &path, int *err = nullptr);

// The file a path finally names: links followed, a relative target taken
// from the link's folder; a dangling link names the file it would create.
std::optional<FilePath> resolveLinks(const FilePath &path, int *err = nullptr);

// The names in a folder as the file system's bytes, "." and ".." left out;
// none when it cannot be read.
QList<QByteArray> namesIn(const FilePath &folder);
// Makes the folder and the folders above it; false when it is not there afterwards.
bool makeFolder(const FilePath &folder);
// A change of names in the folder reaches the drive.
void syncFolder(const FilePath &folder);

// The path from the root: a relative one taken from the current folder.
FilePath absolute(const FilePath &path);
// The path from the root with every link and "." or ".." resolved; none
// when the file is not there.
std::optional<FilePath> canonical(const FilePath &path);
bool setMode(const FilePath &path, quint32 mode);

bool remove(const FilePath &path, int *err = nullptr);
bool rename(const FilePath &from, const FilePath &to, int *err = nullptr);

// The per-user folder for what the program keeps between runs but the user
// never opens; the shared temporary folder where the user has none.
FilePath cacheFolder();

}  // namespace FileSystem
