#pragma once

#include "documents/linefile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// Reading and writing a shortcut file as a whole. Every way a document
// arrives (open dialog, recent entry, command line, drop) takes the file's
// bytes from readBytes() and leaves their decoding to the editor, which
// decodes while it takes the text in; every save writes through write().
namespace DocumentFile {

enum class ReadError {
    None,
    NotFound,     // no file at the path
    Unreadable,   // there, but it could not be opened or read
    OutOfMemory,  // too large to hold
    LineTooLong,  // read, but a line is longer than a document may hold (LineFile::LongestLineBytes)
    TooLarge,     // larger than a document may be (LineFile::LargestFileBytes); not read
};

struct ReadResult {
    LineFile::Content content;
    ReadError error = ReadError::None;
    QString reason;  // the system's reason for an Unreadable file, in Japanese
    bool ok() const { return error == ReadError::None; }
};

// The bytes read and decoded in one step, for a caller without an editor.
ReadResult read(const QString &path);

// The file's bytes as they are, for a caller that parses them itself.
// On failure: false, with the error and the reason.
bool readBytes(const QString &path, QByteArray &bytes, ReadError *error, QString *reason);

// Replaces the file with the bytes so that, whatever happens (a full disk, a
// failing drive, the program being killed), the file afterwards is either
// the earlier file whole or the new one whole: the bytes go to a hidden file
// beside it, are read back and renamed over it. The new file keeps the
// earlier file's permissions, and its owner and group where the system
// allows it; a symbolic link stays a link and its target is replaced. A file
// the system marks read-only is not replaced.
//
// A file in a folder that takes no new file, or one with other names (hard
// links), is written in place instead, after room for the bytes is made sure
// of and a copy of its earlier contents is kept in the cache folder until the
// write has reached the drive; a failed write puts the earlier contents back.
//
// On failure: false with the reason in Japanese. A save that succeeds leaves
// no temporary file or copy behind, also none that a killed save had left.
bool write(const QString &path, const QByteArray &bytes, QString *reason);

// Where a write in place keeps the file's earlier contents until the new
// contents have been read back whole.
QString recoveryCopyPath(const QString &path);
// Where the name of the file a copy belongs to is kept beside the copy.
QString copyOwnerPath(const QString &path);
// That copy, when a write in place cut short left it: the file itself may
// hold neither version then.
std::optional<QString> leftoverCopy(const QString &path);
// Every such copy, with the file it belongs to.
struct LeftoverCopy {
    QString path;  // the file
    QString copy;
};
QList<LeftoverCopy> leftoverCopies();
// The author gave the copy up.
void dropLeftoverCopy(const QString &path);

// Removes the temporary files beside path that saves of programs no longer
// running left behind.
void tidyAfterKilledSaves(const QString &path);
// The same for every file of a folder the program alone writes into.
void tidyFolderAfterKilledSaves(const QString &folder);

}  // namespace DocumentFile
