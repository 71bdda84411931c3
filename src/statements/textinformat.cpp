#include "textinformat.h"

#include "documents/vocabulary.h"

#include <algorithm>

// Composing the three-line groups of the format, indent and line-spacing
// dialogs.
namespace Textin {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

QString enclosingSeltext(const QString &opening, const QString &closing)
{
    return opening + LineBreak + Vocabulary::Seltext + LineBreak + closing;
}

QString endOfParagraph()
{
    return Vocabulary::TextinPrefix + QStringLiteral("\\par\\pard");
}

}  // namespace

QString formatStatement(const FormatState &s)
{
    QString words;
    if (s.bold)
        words += QStringLiteral("\\b");
    if (s.italic)
        words += QStringLiteral("\\i");
    if (s.underline)
        words += QStringLiteral("\\ul");
    words += sizeWord(s.points) + colourWord(s.colourCell) + QStringLiteral("\\f")
             + QString::number(s.fontNumber) + alignmentWord(s.alignment);
    return enclosingSeltext(Vocabulary::TextinPrefix + QLatin1Char('{') + words + QLatin1Char(' '),
                            Vocabulary::TextinPrefix + QLatin1Char('}'));
}

void IndentState::chooseSide(IndentSide s)
{
    side = s;
    if (s == IndentSide::Right)
        hanging = false;
}

QString indentCaption(int value)
{
    return QStringLiteral("インデント幅：") + QString::number(value) + QStringLiteral("twip");
}

QString indentStatement(const IndentState &s)
{
    // The scroll bar never leaves its range; a value from elsewhere is held
    // to it the same way, so no statement carries a depth the bar cannot show.
    const QString n = QString::number(std::clamp(s.value, IndentMinimum, IndentMaximum));
    QString first = Vocabulary::TextinPrefix
                    + (s.side == IndentSide::Left ? QStringLiteral("\\li") : QStringLiteral("\\ri")) + n;
    // A right indent cannot hang (its box is cleared and disabled); a stale
    // flag must not write a hanging first line under it.
    if (s.hanging && s.side == IndentSide::Left)
        first += QStringLiteral("\\fi-") + n;
    return enclosingSeltext(first + QLatin1Char(' '), endOfParagraph());
}

QString lineSpacingCaption(int value)
{
    return QStringLiteral("行間隔：") + QString::number(value) + QStringLiteral("twip");
}

QString lineSpacingStatement(const LineSpacingState &s)
{
    const int value = std::clamp(s.value, LineSpacingMinimum, LineSpacingMaximum);
    return enclosingSeltext(Vocabulary::TextinPrefix + QStringLiteral("\\sl") + QString::number(value)
                                + QLatin1Char(' '),
                            endOfParagraph());
}

}  // namespace Textin
