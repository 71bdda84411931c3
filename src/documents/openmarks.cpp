// The open-file marks as files in the runtime folder, named by a hash of the
// file's canonical path and by the process; stale ones go when met.
#include "openmarks.h"

#include "documents/documentfile.h"
#include "platform/filesystem.h"

#include <QCryptographicHash>
#include <QStandardPaths>

namespace OpenMarks {

namespace {

// The marks' names end as the earliest versions named them, so that copies
// of different versions see each other's marks.
const QByteArray Suffix = QByteArrayLiteral(".lock");

// One name for one file, whichever way it was reached: a link or a relative
// path names the same file as its canonical path.
QByteArray fileKey(const FilePath &document)
{
    const FilePath path = FileSystem::canonical(document).value_or(FileSystem::absolute(document));
    return QCryptographicHash::hash(path.bytes(), QCryptographicHash::Sha1).toHex();
}

}  // namespace

FilePath pathFor(const FilePath &folder, const FilePath &document, const QString &processKey)
{
    return folder / QByteArray(fileKey(document) + '.' + processKey.toUtf8() + Suffix);
}

bool heldElsewhere(const FilePath &folder, const FilePath &document, const QString &ownKey, const Running &running)
{
    if (folder.isEmpty())
        return false;
    const QByteArray prefix = fileKey(document) + '.';
    bool held = false;
    for (const QByteArray &name : FileSystem::namesIn(folder)) {
        if (!name.startsWith(prefix) || !name.endsWith(Suffix))
            continue;
        const QString key = QString::fromUtf8(name.mid(prefix.size()).chopped(Suffix.size()));
        if (key == ownKey)
            continue;
        if (running(key))
            held = true;
        else
            FileSystem::remove(folder / name);
    }
    return held;
}

bool take(const FilePath &folder, const FilePath &document, const QString &ownKey)
{
    if (folder.isEmpty() || !FileSystem::makeFolder(folder))
        return false;
    // The runtime folder is the user's own; the mark says nothing to others.
    FileSystem::setMode(folder, 0700);
    // The path inside is for a person looking into the folder; the name alone counts.
    QString reason;
    return DocumentFile::write(pathFor(folder, document, ownKey), FileSystem::absolute(document).bytes() + '\n', &reason);
}

void release(const FilePath &folder, const FilePath &document, const QString &ownKey)
{
    if (!folder.isEmpty() && !document.isEmpty())
        FileSystem::remove(pathFor(folder, document, ownKey));
}

FilePath defaultFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? FilePath() : FilePath::fromName(runtime) / "brvn-open";
}

}  // namespace OpenMarks
