#include "newshortcut.h"

#include "documents/vocabulary.h"

namespace NewShortcut {

QString text(const Choices &choices)
{
    static const std::array<const QString *, 5> targetLines = {
        &Vocabulary::EditTitle, &Vocabulary::EditTopic, &Vocabulary::EditKeyword,
        &Vocabulary::EditAKeyword, &Vocabulary::EditBKeyword,
    };
    const QString lineBreak = QStringLiteral("\r\n");
    QString result = QStringLiteral("'作成者：") + choices.author;
    for (std::size_t i = 0; i < targetLines.size(); ++i) {
        if (choices.targets[i])
            result += lineBreak + *targetLines[i];
    }
    if (choices.command)
        result += lineBreak + Vocabulary::EditCommand + lineBreak + Vocabulary::ShellLine;
    return result;
}

}  // namespace NewShortcut
