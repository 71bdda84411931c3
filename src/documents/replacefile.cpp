// A file replaced whole through a hidden temporary beside it, and the
// content a save writes.
#include "replacefile.h"

#include "platform/processes.h"

#include <QCryptographicHash>

#include <cerrno>
#include <cstring>

using FileSystem::File;

namespace {

constexpr qsizetype Piece = qsizetype(1) << 20;

QByteArray temporaryPrefixFor(const FilePath &target)
{
    const QByteArray base = target.baseBytes();
    if (base.size() <= 200)
        return "." + base + ".brvn-save-";
    return ".brvn-save-" + ReplaceFile::shortHash(base) + "-";
}

// The temporaries in folder that match whose save's process has ended: the
// process id closes each name.
template<typename Match>
void removeEndedTemporaries(const FilePath &folder, Match matches)
{
    const qint64 own = Processes::current().pid;
    for (const QByteArray &name : FileSystem::namesIn(folder)) {
        if (!matches(name))
            continue;
        bool ok = false;
        const qint64 pid = name.mid(name.lastIndexOf('-') + 1).toLongLong(&ok);
        if (ok && pid > 0 && pid != own && !Processes::identityOf(pid))
            FileSystem::remove(folder / name);
    }
}

File createTemporary(const FilePath &path, int *err)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        File f = File::open(path, File::Mode::CreateExclusive, err);
        if (f.isOpen())
            return f;
        // Only this process's own name can be in the way: a save of its
        // own that was cut short.
        if (*err != EEXIST || !FileSystem::remove(path, err))
            break;
    }
    return File();
}

// A temporary file that goes again unless it was renamed into its place
// (armed = false) before the scope ends.
struct TemporaryFile {
    const FilePath &path;
    bool armed = true;
    ~TemporaryFile()
    {
        if (armed)
            FileSystem::remove(path);
    }
};

// Reads up to size bytes, short only at the end.
qsizetype readFull(File &file, char *data, qsizetype size, int *err)
{
    qsizetype done = 0;
    while (done < size) {
        const qsizetype n = file.read(data + done, size - done, err);
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

}  // namespace

SaveContent SaveContent::bytes(const QByteArray &bytes)
{
    SaveContent c;
    c.m_bytes = bytes;
    return c;
}

SaveContent SaveContent::part(const FilePath &from, qint64 offset, qint64 length)
{
    SaveContent c;
    c.m_part = true;
    c.m_from = from;
    c.m_offset = offset;
    c.m_length = length;
    return c;
}

bool SaveContent::writeTo(File &file, int *err, std::optional<qint64> at) const
{
    if (!m_part)
        return file.writeAll(m_bytes.constData(), m_bytes.size(), err, at);
    File in = File::open(m_from, File::Mode::Read, err);
    if (!in.isOpen() || !in.seek(m_offset, err))
        return false;
    in.block();
    QByteArray piece(Piece, Qt::Uninitialized);
    for (qint64 left = m_length; left > 0;) {
        const qsizetype n = in.read(piece.data(), qsizetype(std::min<qint64>(left, Piece)), err);
        if (n <= 0) {
            if (n == 0)
                *err = EIO;
            return false;
        }
        if (!file.writeAll(piece.constData(), n, err, at))
            return false;
        if (at)
            *at += n;
        left -= n;
    }
    return true;
}

bool SaveContent::isHeldBy(const FilePath &path, int *err) const
{
    File held = File::open(path, File::Mode::Read, err);
    if (!held.isOpen())
        return false;
    held.block();
    File source;
    if (m_part) {
        source = File::open(m_from, File::Mode::Read, err);
        if (!source.isOpen() || !source.seek(m_offset, err))
            return false;
        source.block();
    }
    QByteArray piece(Piece, Qt::Uninitialized), expected(m_part ? Piece : 0, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        const qsizetype n = readFull(held, piece.data(), Piece, err);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (done + n > size()) {
            *err = EIO;
            return false;
        }
        const char *want = m_bytes.constData() + done;
        if (m_part) {
            if (readFull(source, expected.data(), n, err) != n) {
                *err = EIO;
                return false;
            }
            want = expected.constData();
        }
        if (memcmp(piece.constData(), want, size_t(n)) != 0) {
            *err = EIO;
            return false;
        }
        done += n;
    }
    if (done != size()) {
        *err = EIO;
        return false;
    }
    return true;
}

bool SaveContent::load(QByteArray &out, int *err) const
{
    if (!m_part) {
        out = m_bytes;
        return true;
    }
    File in = File::open(m_from, File::Mode::Read, err);
    if (!in.isOpen() || !in.seek(m_offset, err))
        return false;
    in.block();
    out.resize(qsizetype(m_length));
    if (readFull(in, out.data(), out.size(), err) != out.size()) {
        *err = EIO;
        return false;
    }
    return true;
}

namespace ReplaceFile {

QByteArray shortHash(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(16);
}

FilePath temporaryFor(const FilePath &target)
{
    return target.folder() / QByteArray(temporaryPrefixFor(target) + QByteArray::number(Processes::current().pid));
}

void removeStaleTemporaries(const FilePath &target)
{
    const QByteArray prefix = temporaryPrefixFor(target);
    const FilePath folder = target.folder();
    // The one name that earlier versions gave every save of the file.
    FileSystem::remove(folder / prefix.chopped(1));
    removeEndedTemporaries(folder, [&](const QByteArray &name) { return name.startsWith(prefix); });
}

void tidyFolder(const FilePath &folder)
{
    removeEndedTemporaries(folder, [](const QByteArray &name) { return name.contains(".brvn-save-"); });
}

int replace(const FilePath &target, const FileSystem::Status *old, const SaveContent &content, bool *noTemporary)
{
    int err = 0;
    const FilePath tempPath = temporaryFor(target);
    File file = createTemporary(tempPath, &err);
    if (!file.isOpen()) {
        *noTemporary = true;
        return err;
    }
    TemporaryFile cleanup{tempPath};
    if (old) {
        if (!file.takeOwnerAndMode(*old, &err))
            return err;
        file.copyAttributesFrom(target);
    }
    if (!content.writeTo(file, &err))
        return err;
    // On the drive before the rename: after a crash the name must not point
    // at a file whose blocks never arrived.
    if (!file.sync(&err) || !file.close(&err))
        return err;
    if (!content.isHeldBy(tempPath, &err) || !FileSystem::rename(tempPath, target, &err))
        return err;
    cleanup.armed = false;
    // The rename itself reaches the drive with the folder.
    FileSystem::syncFolder(target.folder());
    return 0;
}

}  // namespace ReplaceFile
