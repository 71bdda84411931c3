/*
 * Encodes the whole document before touching the file, so a character or line that cannot be saved
 * stops the save with nothing written; each failure becomes the author's message.
 */
#include "documentsave.h"

#include "documents/documentfile.h"
#include "documents/messages.h"
#include "editor/documenttext.h"

namespace DocumentSave {

std::optional<QString> save(const DocumentText &editor, const FilePath &path, QByteArray *written,
                            bool keepLeftoverCopy)
{
    QByteArray bytes;
    LineFile::Problem problem;
    if (!editor.encodeDocument(bytes, &problem)) {
        if (problem.readsBackDifferently)
            return Messages::readsBackDifferently(problem.line, problem.index + 1);
        return Messages::unsavableCharacter(problem.ch, problem.line);
    }
    QString reason;
    if (!DocumentFile::write(path, bytes, &reason, keepLeftoverCopy))
        return Messages::saveFailed(path.name(), reason);
    // Handed over only after a successful write, so a failed save leaves written untouched.
    if (written)
        *written = std::move(bytes);
    return std::nullopt;
}

}  // namespace DocumentSave
