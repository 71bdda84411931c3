#include "fileidentity.h"

#include "documents/documentfile.h"

#include <QCryptographicHash>

#include <cerrno>
#include <future>
#include <sys/stat.h>

namespace {

// What the content is known by: BLAKE2b, a third of SHA-256's time here; a
// large file in two halves at once, their digests then hashed together.
QByteArray hashOf(const QByteArray &bytes)
{
    constexpr auto Kind = QCryptographicHash::Blake2b_256;
    constexpr qsizetype Halves = qsizetype(8) << 20;
    const QByteArrayView all(bytes);
    if (all.size() < Halves)
        return QCryptographicHash::hash(all, Kind);
    const qsizetype half = all.size() / 2;
    auto first = std::async(std::launch::async, [&] { return QCryptographicHash::hash(all.first(half), Kind); });
    const QByteArray second = QCryptographicHash::hash(all.sliced(half), Kind);
    QCryptographicHash whole(Kind);
    whole.addData(first.get());
    whole.addData(second);
    whole.addData(QByteArray::number(all.size()));
    return whole.result();
}

bool statOf(const FilePath &path, struct stat &st)
{
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

FileIdentity FileIdentity::of(const FilePath &path, const QByteArray &bytes)
{
    FileIdentity id;
    struct stat st;
    if (statOf(path, st)) {
        id.size = st.st_size;
        id.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        id.statusChangedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
        id.inode = st.st_ino;
        id.device = st.st_dev;
    }
    id.hash = hashOf(bytes);
    return id;
}

FileIdentity::Change FileIdentity::changeOf(const FilePath &path) const
{
    struct stat st;
    if (!statOf(path, st))
        return errno == ENOENT || errno == ENOTDIR ? Change::Gone : Change::None;
    const qint64 modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    const qint64 statusChanged = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    if (st.st_size == size && modified == modifiedNs && statusChanged == statusChangedNs && st.st_ino == inode
        && st.st_dev == device)
        return Change::None;
    // Touched, copied back or replaced: changed only if the content is.
    QByteArray bytes;
    DocumentFile::ReadError error;
    QString reason;
    if (!DocumentFile::readBytes(path, bytes, &error, &reason))
        return error == DocumentFile::ReadError::NotFound ? Change::Gone : Change::None;
    return hashOf(bytes) == hash ? Change::None : Change::Changed;
}
