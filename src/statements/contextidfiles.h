#pragma once

#include "platform/filepath.h"

#include <QStringList>

// The context IDs that the shortcut files of a folder name in their links,
// for completion. Read off the GUI thread, and bounded: a folder of
// thousands of files, or a huge one, costs no more than the limits.
namespace ContextIdFiles {

// At most this many ".exs" files are read, and of each at most its first
// FileBytes bytes, and no more than TotalBytes bytes in all.
constexpr int MaxFiles = 200;
constexpr qsizetype FileBytes = 1 << 20;
constexpr qsizetype TotalBytes = 16 << 20;

// The IDs, sorted, once each. Unreadable files are passed over.
QStringList inFolder(const FilePath &folder);

}  // namespace ContextIdFiles
