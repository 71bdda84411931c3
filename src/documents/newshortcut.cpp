// The new shortcut's first lines, composed from the wizard's choices.
#include "newshortcut.h"

#include "documents/vocabulary.h"

namespace NewShortcut {

QString text(const Choices &choices)
{
    const QString lineBreak = QStringLiteral("\r\n");
    QString result = QStringLiteral("'作成者：") + choices.author;
    for (std::size_t i = 0; i < InsertionTargets::Count; ++i) {
        if (choices.targets[i])
            result += lineBreak + InsertionTargets::table()[i].statement;
    }
    if (choices.command)
        result += lineBreak + Vocabulary::EditCommand + lineBreak + Vocabulary::ShellLine;
    return result;
}

}  // namespace NewShortcut
