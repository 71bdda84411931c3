#include "dialogblock.h"

#include "documents/vocabulary.h"

namespace Statements {

QString dialogBlock(bool comboBox, const QStringList &entries)
{
    const QString lineBreak = QStringLiteral("\r\n");
    if (!comboBox)
        return lineBreak + Vocabulary::DialogTextBox + lineBreak + Vocabulary::Data;
    QString block;
    for (const QString &entry : entries)
        block += Vocabulary::AddPrefix + entry + lineBreak;
    return block + Vocabulary::DialogCombo + lineBreak + Vocabulary::Data;
}

const std::array<QString, TargetCount> &insertionTargets()
{
    static const std::array<QString, TargetCount> targets = {
        Vocabulary::EditTitle, Vocabulary::EditTopic, Vocabulary::EditKeyword,
        Vocabulary::EditAKeyword, Vocabulary::EditBKeyword};
    return targets;
}

QString insertionTargetKeys(const std::array<bool, TargetCount> &chosen)
{
    QString keys;
    for (int i = 0; i < TargetCount; ++i)
        if (chosen[i])
            keys += QStringLiteral("{ENTER}") + insertionTargets()[i];
    return keys;
}

}  // namespace Statements
