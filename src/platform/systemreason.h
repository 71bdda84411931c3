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

// A file written in place keeps a copy of its earlier contents until the
// write is safe; these say that the copy could not be made, and where it is
// when the earlier contents could not be put back.
QString recoveryCopyFailed(const QString &reason);
QString earlierContentsKeptAt(const QString &path);

}  // namespace SystemReason
