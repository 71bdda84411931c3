#pragma once

#include "documents/linefile.h"

#include <QByteArray>
#include <QString>

// Reading and writing a shortcut file as a whole. Every way a document
// arrives (open dialog, recent entry, command line, drop) reads through
// read(), and every save writes through write().
namespace DocumentFile {

enum class ReadError {
    None,
    NotFound,     // no file at the path
    Unreadable,   // there, but it could not be opened or read
    OutOfMemory,  // too large to hold
};

struct ReadResult {
    LineFile::Content content;
    ReadError error = ReadError::None;
    QString reason;  // the system's words for an Unreadable file
    bool ok() const { return error == ReadError::None; }
};

ReadResult read(const QString &path);

// Writes the bytes atomically where the folder allows it: a failed write
// leaves the earlier file whole. On failure, false with the system's reason.
bool write(const QString &path, const QByteArray &bytes, QString *reason);

}  // namespace DocumentFile
