// Whether a document's file has changed: its status compared first, its
// content hashed only when the status differs.
#include "fileidentity.h"

#include "documents/documentfile.h"
#include "platform/filesystem.h"

#include <QCryptographicHash>

#include <cerrno>
#include <future>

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

}  // namespace

FileIdentity FileIdentity::of(const FilePath &path, const QByteArray &bytes)
{
    FileIdentity id;
    if (const auto st = FileSystem::status(path)) {
        id.size = st->size;
        id.modifiedNs = st->modifiedNs;
        id.statusChangedNs = st->statusChangedNs;
        id.inode = st->inode;
        id.device = st->device;
    }
    id.hash = hashOf(bytes);
    return id;
}

FileIdentity::Change FileIdentity::changeOf(const FilePath &path, QByteArray *read) const
{
    int err = 0;
    const auto st = FileSystem::status(path, &err);
    if (!st)
        return err == ENOENT || err == ENOTDIR ? Change::Gone : Change::None;
    if (st->size == size && st->modifiedNs == modifiedNs && st->statusChangedNs == statusChangedNs
        && st->inode == inode && st->device == device)
        return Change::None;
    // Touched, copied back or replaced: changed only if the content is.
    QByteArray local;
    QByteArray &bytes = read ? *read : local;
    DocumentFile::ReadError error;
    QString reason;
    if (!DocumentFile::readBytes(path, bytes, &error, &reason))
        return error == DocumentFile::ReadError::NotFound ? Change::Gone : Change::None;
    return hashOf(bytes) == hash ? Change::None : Change::Changed;
}
