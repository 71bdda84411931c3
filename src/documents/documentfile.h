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
    QString reason;  // the system's reason for an Unreadable file, in Japanese
    bool ok() const { return error == ReadError::None; }
};

ReadResult read(const QString &path);

// The file's bytes as they are, for a caller that parses them itself.
// On failure: false, with the error and the reason.
bool readBytes(const QString &path, QByteArray &bytes, ReadError *error, QString *reason);

// Replaces the file with the bytes so that, whatever happens (a full disk, a
// failing drive, the program being killed), the file afterwards is either
// the earlier file whole or the new one whole. The new file keeps the earlier
// file's permissions, and its owner and group where the system allows it; a
// symbolic link stays a link and its target is replaced. A file the system
// marks read-only is not replaced. On failure: false with the reason in
// Japanese, and no trace of the attempt is left.
bool write(const QString &path, const QByteArray &bytes, QString *reason);

}  // namespace DocumentFile
