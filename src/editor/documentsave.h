#pragma once

#include "platform/filepath.h"

#include <QByteArray>
#include <QString>
#include <optional>

class DocumentText;

// The one save step of the program: the editor's document encoded in the
// code page and written to a file.
namespace DocumentSave {

// Writes the document (every line followed by CR LF). Nothing is written
// unless every line reads back from the file as it stands in the editor (the
// seven JIS forms as their Microsoft forms). On failure the file is left as
// it was and the message for the author is returned: a character the code
// page cannot hold, a line that would read back differently, or the file and
// the system's reason. written, when given, receives the bytes written.
// keepLeftoverCopy: a copy a cut save left of the file stays (the author
// chose not to take it).
std::optional<QString> save(const DocumentText &editor, const FilePath &path, QByteArray *written = nullptr,
                            bool keepLeftoverCopy = false);

}  // namespace DocumentSave
