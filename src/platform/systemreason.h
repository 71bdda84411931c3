#pragma once

#include <QString>

// The system's reason for a failed file operation, in the words the author
// reads everywhere else in the program. strerror() would answer in English
// (or not at all in the C locale), which a Japanese message box must not show.
namespace SystemReason {

QString text(int errnum);

// A file that is there but is not an ordinary file (a folder, a pipe, a
// device): nothing the editor can open or replace.
QString notRegularFile();

// The file could be written in place, but its folder takes no new file, so
// it cannot be replaced without risking its contents.
QString folderNotWritable();

}  // namespace SystemReason
