#pragma once

#include "platform/filepath.h"

#include <QString>
#include <functional>

// Which running copies of the program have a file open. Each copy that opens
// a file leaves a small mark in the per-user runtime folder, named after the
// file (a hash of its path) and after the process, and takes it away when it
// lets go of the file. A mark whose process no longer runs is stale: a
// killed program cannot take its marks away, and they must never stop
// the author. One mark per process, so that two copies the author allowed
// to open one file never remove each other's.
namespace OpenMarks {

using Running = std::function<bool(QStringView processKey)>;

// The mark of processKey on document, in folder.
FilePath pathFor(const FilePath &folder, const FilePath &document, const QString &processKey);

// Whether a running process other than ownKey has document open. Stale
// marks met on the way are removed.
bool heldElsewhere(const FilePath &folder, const FilePath &document, const QString &ownKey, const Running &running);

// Marks document as open here; false when the mark could not be made (the
// file stays open, other copies are just not told).
bool take(const FilePath &folder, const FilePath &document, const QString &ownKey);
// Takes this process's mark away; others' marks stay.
void release(const FilePath &folder, const FilePath &document, const QString &ownKey);

// The folder in the per-user runtime folder; none where the system has none.
FilePath defaultFolder();

}  // namespace OpenMarks
