// The save contract: a read of a whole file, and writes that leave either
// the earlier file or the new one whole.
#include "documentfile.h"

#include "documents/messages.h"
#include "documents/replacefile.h"
#include "platform/filesystem.h"
#include "platform/systemreason.h"

#include <cerrno>
#include <new>

using FileSystem::File;

namespace DocumentFile {
namespace {

// For a file whose folder takes no new file, or that has other names (hard
// links) that a rename would part from it: the content is written into the
// file itself, once there is room for it and a copy of the earlier contents
// is safe. A write that fails puts the earlier contents back.
bool writeInPlace(const FilePath &target, const FileSystem::Status &old, const SaveContent &content, QString *why,
                  const WriteOptions &options)
{
    int err = 0;
    File file = File::open(target, File::Mode::ReadWrite, &err);
    if (!file.isOpen()) {
        *why = SystemReason::text(err);
        return false;
    }
    QByteArray before, after;
    try {
        if (!file.readAll(before, qsizetype(old.size), &err) || !content.load(after, &err)) {
            *why = SystemReason::text(err);
            return false;
        }
    } catch (const std::bad_alloc &) {
        *why = SystemReason::text(ENOMEM);
        return false;
    }

    // Room first: a drive that fills up half-way would leave the file cut.
    if (after.size() > before.size() && !file.reserve(after.size(), old.allocatedBytes, &err)) {
        *why = SystemReason::text(err);
        return false;
    }

    // A copy that a save cut short left behind holds the last whole
    // contents, while the file may hold neither version: it is kept as it
    // is until a write of the file has been read back whole.
    const LeftoverCopies &copies = options.copies;
    const bool earlierCopy = copies.existsFor(target);
    if (!earlierCopy) {
        if (const int copyErr = copies.keep(target, before)) {
            *why = SystemReason::recoveryCopyFailed(SystemReason::text(copyErr));
            return false;
        }
    }

    const SaveContent written = SaveContent::bytes(after);
    if (file.writeAll(after.constData(), after.size(), &err, 0) && file.truncate(after.size(), &err)
        && file.sync(&err) && written.isHeldBy(target, &err)) {
        if (!earlierCopy || !options.keepLeftoverCopy)
            copies.dropFor(target);
        return true;
    }
    int restoreErr = 0;
    if (file.writeAll(before.constData(), before.size(), &restoreErr, 0) && file.truncate(before.size(), &restoreErr)
        && file.sync(&restoreErr)) {
        // What was put back is the copy only if this save made the copy.
        if (!earlierCopy)
            copies.dropFor(target);
        *why = SystemReason::text(err);
        return false;
    }
    *why = SystemReason::text(err) + QStringLiteral("\r\n")
           + SystemReason::earlierContentsKeptAt(copies.copyPath(target).name());
    return false;
}

// The one way every write goes: links followed, the file's own refusals
// honoured, replaced through a temporary or, where that cannot be, written
// in place.
bool writeContent(const FilePath &path, const SaveContent &content, QString *reason, const WriteOptions &options)
{
    int err = 0;
    auto fail = [&](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (path.isEmpty())
        return fail(SystemReason::text(ENOENT));
    const auto resolved = FileSystem::resolveLinks(path, &err);
    if (!resolved)
        return fail(SystemReason::text(err));
    const FilePath &target = *resolved;

    const auto old = FileSystem::status(target, &err);
    if (!old && err != ENOENT)
        return fail(SystemReason::text(err));
    if (old) {
        if (old->isFolder)
            return fail(SystemReason::text(EISDIR));
        if (!old->isRegular)
            return fail(SystemReason::notRegularFile());
        // Renaming over the file would get round its read-only mark.
        if (!FileSystem::isWritable(target, &err))
            return fail(SystemReason::text(err));
    }

    QString why;
    // A rename would give this name a new file and leave the other names
    // with the old text.
    if (old && old->links > 1)
        return writeInPlace(target, *old, content, &why, options) || fail(why);
    ReplaceFile::removeStaleTemporaries(target);
    bool noTemporary = false;
    err = ReplaceFile::replace(target, old ? &*old : nullptr, content, &noTemporary);
    if (err == 0) {
        // A copy that a killed in-place save left is out of date now.
        if (old && !options.keepLeftoverCopy)
            options.copies.dropFor(target);
        return true;
    }
    // A folder that takes no new file, or a name that the temporary's
    // longer name would make too long: the careful write in place.
    if (old && noTemporary && (err == EACCES || err == EPERM || err == ENAMETOOLONG))
        return writeInPlace(target, *old, content, &why, options) || fail(why);
    return fail(SystemReason::text(err));
}

}  // namespace

void tidyAfterKilledSaves(const FilePath &path)
{
    if (const auto target = FileSystem::resolveLinks(path))
        ReplaceFile::removeStaleTemporaries(*target);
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
    int err = 0;
    // Not blocking: a pipe named as a document must not hang the program.
    File file = File::open(path, File::Mode::Read, &err);
    if (!file.isOpen())
        return fail(err == ENOENT ? ReadError::NotFound : ReadError::Unreadable, SystemReason::text(err));
    const auto st = file.status(&err);
    if (!st)
        return fail(ReadError::Unreadable, SystemReason::text(err));
    if (st->isFolder)
        return fail(ReadError::Unreadable, SystemReason::text(EISDIR));
    if (!st->isRegular)
        return fail(ReadError::Unreadable, SystemReason::notRegularFile());
    // Judged by its size before a byte is read: such a file would fill the
    // memory, or take longer to open than anyone waits.
    if (st->size > LineFile::LargestFileBytes)
        return fail(ReadError::TooLarge, Messages::fileTooLarge(st->size));
    file.block();
    try {
        if (!file.readAll(bytes, qsizetype(st->size), &err))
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

bool write(const FilePath &path, const QByteArray &bytes, QString *reason, const WriteOptions &options)
{
    return writeContent(path, SaveContent::bytes(bytes), reason, options);
}

bool copyInto(const FilePath &from, qint64 offset, qint64 length, const FilePath &to, QString *reason,
              const WriteOptions &options)
{
    return writeContent(to, SaveContent::part(from, offset, length), reason, options);
}

}  // namespace DocumentFile
