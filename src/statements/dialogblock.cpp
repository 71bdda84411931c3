#include "dialogblock.h"

#include "documents/vocabulary.h"

// Composing, as text, the Dialog builder's block and the keystrokes that
// place the chosen insertion targets.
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

QString insertionTargetKeys(const InsertionTargets::Chosen &chosen)
{
    QString keys;
    for (std::size_t i = 0; i < InsertionTargets::Count; ++i)
        if (chosen[i])
            keys += QStringLiteral("{ENTER}") + InsertionTargets::table()[i].statement;
    return keys;
}

}  // namespace Statements
