#include "openmarks.h"

#include "documents/documentfile.h"

#include <QCryptographicHash>
#include <QStandardPaths>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace OpenMarks {

namespace {

// The marks' names end as the earliest versions named them, so that copies
// of different versions see each other's marks.
const QByteArray Suffix = QByteArrayLiteral(".lock");

// The path from the root, for a relative one taken from the current folder.
QByteArray absolute(const FilePath &document)
{
    if (document.isAbsolute())
        return document.bytes();
    char here[PATH_MAX];
    if (!::getcwd(here, sizeof here))
        return document.bytes();
    return (FilePath::fromBytes(here) / document.bytes()).bytes();
}

// One name for one file, whichever way it was reached: a link or a relative
// path names the same file as its canonical path.
QByteArray fileKey(const FilePath &document)
{
    QByteArray path;
    if (char *real = ::realpath(document.c_str(), nullptr)) {
        path = real;
        std::free(real);
    } else {
        path = absolute(document);
    }
    return QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex();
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
    for (const QByteArray &name : DocumentFile::namesIn(folder)) {
        if (!name.startsWith(prefix) || !name.endsWith(Suffix))
            continue;
        const QString key = QString::fromUtf8(name.mid(prefix.size()).chopped(Suffix.size()));
        if (key == ownKey)
            continue;
        if (running(key))
            held = true;
        else
            ::unlink((folder / name).c_str());
    }
    return held;
}

bool take(const FilePath &folder, const FilePath &document, const QString &ownKey)
{
    if (folder.isEmpty() || !DocumentFile::makeFolder(folder))
        return false;
    // The runtime folder is the user's own; the mark says nothing to others.
    ::chmod(folder.c_str(), 0700);
    // The path inside is for a person looking into the folder; the name alone counts.
    QString reason;
    return DocumentFile::write(pathFor(folder, document, ownKey), absolute(document) + '\n', &reason);
}

void release(const FilePath &folder, const FilePath &document, const QString &ownKey)
{
    if (!folder.isEmpty() && !document.isEmpty())
        ::unlink(pathFor(folder, document, ownKey).c_str());
}

FilePath defaultFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? FilePath() : FilePath::fromName(runtime) / "brvn-open";
}

}  // namespace OpenMarks
