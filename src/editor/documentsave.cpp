#include "documentsave.h"

#include "documents/documentfile.h"
#include "documents/messages.h"
#include "editor/editortext.h"

namespace DocumentSave {

std::optional<QString> save(const EditorText &editor, const QString &path)
{
    QByteArray bytes;
    qsizetype badLine = 0;
    char32_t badChar = 0;
    if (!editor.encodeDocument(bytes, &badLine, &badChar))
        return Messages::unsavableCharacter(badChar, badLine);
    QString reason;
    if (!DocumentFile::write(path, bytes, &reason))
        return Messages::saveFailed(path, reason);
    return std::nullopt;
}

}  // namespace DocumentSave
