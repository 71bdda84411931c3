#pragma once

#include "documents/leftovercopies.h"
#include "documents/linefile.h"
#include "platform/filepath.h"

#include <QByteArray>
#include <QString>

// The save contract of every file the program writes, and the read that
// every document starts from. Every way a document arrives (open dialog,
// recent entry, command line, drop) takes the file's bytes from readBytes()
// and leaves their decoding to the editor; every save writes through
// write(). Paths are the file system's bytes (FilePath) all the way down.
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
ReadResult read(const FilePath &path);

// The file's bytes as they are, for a caller that parses them itself.
// On failure: false, with the error and the reason.
bool readBytes(const FilePath &path, QByteArray &bytes, ReadError *error, QString *reason);

// How a write treats the copy of the file's earlier contents that a write in
// place keeps: where (copies), and whether one that a killed save left stays
// (keepLeftoverCopy: the author read the file as it was instead).
struct WriteOptions {
    LeftoverCopies copies;
    bool keepLeftoverCopy = false;
};

// Replaces the file with the bytes so that, whatever happens (a full disk, a
// failing drive, the program being killed), the file afterwards is either
// the earlier file whole or the new one whole: the bytes go to a hidden file
// beside it, are read back and renamed over it. The new file keeps the
// earlier file's permissions, extended attributes, and its owner and group
// where the system allows it; a symbolic link stays a link and its target is
// replaced. A file the system marks read-only is not replaced.
//
// A file in a folder that takes no new file, or one with other names (hard
// links), is written in place instead, after room for the bytes is made sure
// of and a copy of its earlier contents is kept (LeftoverCopies) until the
// write has reached the drive; a failed write puts the earlier contents back.
//
// On failure: false with the reason in Japanese. A save that succeeds leaves
// no temporary file or copy behind, also none that a killed save had left,
// unless options.keepLeftoverCopy.
bool write(const FilePath &path, const QByteArray &bytes, QString *reason, const WriteOptions &options = {});

// Length bytes of from, starting at offset, into the file to, a piece at a
// time (the source may be larger than memory), with every promise write()
// makes. On failure: false with the reason in Japanese, and to is as it was.
bool copyInto(const FilePath &from, qint64 offset, qint64 length, const FilePath &to, QString *reason,
              const WriteOptions &options = {});

// Removes the temporary files beside path that saves of programs no longer
// running left behind.
void tidyAfterKilledSaves(const FilePath &path);

}  // namespace DocumentFile
