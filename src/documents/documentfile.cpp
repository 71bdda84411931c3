#include "documentfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <new>

namespace DocumentFile {

ReadResult read(const QString &path)
{
    ReadResult result;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            result.error = QFileInfo::exists(path) ? ReadError::Unreadable : ReadError::NotFound;
            result.reason = file.errorString();
            return result;
        }
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            result.error = ReadError::Unreadable;
            result.reason = file.errorString();
            return result;
        }
        result.content = LineFile::parse(bytes);
    } catch (const std::bad_alloc &) {
        result = ReadResult();
        result.error = ReadError::OutOfMemory;
    }
    return result;
}

bool write(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (reason)
        *reason = file.errorString();
    return false;
}

}  // namespace DocumentFile
