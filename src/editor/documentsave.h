#pragma once

#include <QString>
#include <optional>

class EditorText;

// The one save step of the program: the editor's document encoded in the
// code page and written to a file.
namespace DocumentSave {

// Writes the document (every line followed by CR LF). On failure, nothing
// is written over the file and the message for the author is returned: a
// character the code page cannot hold, or the file and the system's reason.
std::optional<QString> save(const EditorText &editor, const QString &path);

}  // namespace DocumentSave
