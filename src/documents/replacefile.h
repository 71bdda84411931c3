#pragma once

#include "platform/filepath.h"
#include "platform/filesystem.h"

#include <QByteArray>
#include <optional>

// A save's content, and a file replaced whole by it through a temporary
// beside it.

// What a save puts into a file: bytes held in memory, or a part of another
// file that may be larger than memory (work that no document could hold).
class SaveContent
{
public:
    static SaveContent bytes(const QByteArray &bytes);
    static SaveContent part(const FilePath &from, qint64 offset, qint64 length);

    qint64 size() const { return m_part ? m_length : m_bytes.size(); }
    // Every byte into the file, from its position or from offset at.
    bool writeTo(FileSystem::File &file, int *err, std::optional<qint64> at = std::nullopt) const;
    // Whether the file holds exactly this content, read back a piece at a
    // time so that a large file is not held twice.
    bool isHeldBy(const FilePath &path, int *err) const;
    // The content in memory, for a write in place that must be able to put
    // the earlier contents back.
    bool load(QByteArray &out, int *err) const;

private:
    QByteArray m_bytes;
    bool m_part = false;
    FilePath m_from;
    qint64 m_offset = 0;
    qint64 m_length = 0;
};

// A file replaced whole: the content goes to a hidden temporary file beside
// it, is read back and renamed over it, so the name always holds one whole
// version. The temporaries of saves that were killed are tidied here too.
namespace ReplaceFile {

// The temporary a save of target by this process writes: named after the
// file and the process, so two programs saving one file never share one.
FilePath temporaryFor(const FilePath &target);
// Sixteen hex digits standing for bytes too long or too many to be part of a
// file's name as they are.
QByteArray shortHash(const QByteArray &bytes);
// Removes the temporaries beside target that saves of ended processes left.
void removeStaleTemporaries(const FilePath &target);
// The same for every file of a folder the program alone writes into.
void tidyFolder(const FilePath &folder);

// Writes the temporary and renames it over target. With old, the status of
// the file being replaced, the new file takes its owner, group, mode and
// extended attributes. Returns 0 or the error; *noTemporary tells that the
// folder took no new file at all.
int replace(const FilePath &target, const FileSystem::Status *old, const SaveContent &content, bool *noTemporary);

}  // namespace ReplaceFile
