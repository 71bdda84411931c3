#include "openlocks.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace OpenLocks {

namespace {

const QString Suffix = QStringLiteral(".lock");

// One name for one file, whichever way it was reached: a link or a relative
// path names the same file as its canonical path.
QString fileKey(const QString &documentPath)
{
    const QFileInfo info(documentPath);
    const QString canonical = info.canonicalFilePath();
    const QString path = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    return QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex());
}

}  // namespace

QString pathFor(const QString &folder, const QString &documentPath, const QString &processKey)
{
    return folder + QLatin1Char('/') + fileKey(documentPath) + QLatin1Char('.') + processKey + Suffix;
}

bool heldElsewhere(const QString &folder, const QString &documentPath, const QString &ownKey,
                   const Running &running)
{
    if (folder.isEmpty())
        return false;
    const QString prefix = fileKey(documentPath) + QLatin1Char('.');
    const QStringList names = QDir(folder).entryList({prefix + QLatin1Char('*') + Suffix}, QDir::Files);
    bool held = false;
    for (const QString &name : names) {
        const QString key = name.mid(prefix.size()).chopped(Suffix.size());
        if (key == ownKey)
            continue;
        if (running(key))
            held = true;
        else
            QFile::remove(folder + QLatin1Char('/') + name);
    }
    return held;
}

bool take(const QString &folder, const QString &documentPath, const QString &ownKey)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    // The runtime folder is the user's own; the mark says nothing to others.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The path inside is for a person looking into the folder; the name alone counts.
    QSaveFile mark(pathFor(folder, documentPath, ownKey));
    if (!mark.open(QIODevice::WriteOnly))
        return false;
    mark.write(QFileInfo(documentPath).absoluteFilePath().toUtf8() + '\n');
    return mark.commit();
}

void release(const QString &folder, const QString &documentPath, const QString &ownKey)
{
    if (!folder.isEmpty())
        QFile::remove(pathFor(folder, documentPath, ownKey));
}

QString defaultFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : runtime + QStringLiteral("/brvn-open");
}

}  // namespace OpenLocks
