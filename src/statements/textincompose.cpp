/*
 * Builds the textin builder's three statements (plain text, paragraph line and link) as RTF-like
 * strings from the page state values. Small helpers turn each choice into its control word, and
 * sizeWord, colourWord and alignmentWord are shared with the format dialog. Each composing
 * function puts Vocabulary::TextinPrefix in front and writes the author's text unchanged.
 * LineinState::choosePosition is the only function here that changes state: it ties the box
 * position to the shadowed kind.
 */
#include "textincompose.h"

#include "documents/vocabulary.h"

// Composing the textin builder's three statements from their pages' values.
namespace Textin {

namespace {

// Bold comes before italic, so both give "\b\i"; neither gives an empty string.
QString styleWords(bool bold, bool italic)
{
    QString words;
    if (bold)
        words += QStringLiteral("\\b");
    if (italic)
        words += QStringLiteral("\\i");
    return words;
}

// The box word stands in place of a single side's word. The final return only serves a value
// outside the enum.
QString positionWord(LinePosition position)
{
    switch (position) {
    case LinePosition::Top:
        return QStringLiteral("\\brdrt");
    case LinePosition::Bottom:
        return QStringLiteral("\\brdrb");
    case LinePosition::Right:
        return QStringLiteral("\\brdrr");
    case LinePosition::Left:
        return QStringLiteral("\\brdrl");
    case LinePosition::Box:
        return QStringLiteral("\\box");
    }
    return {};
}

QString kindWord(LineKind kind)
{
    switch (kind) {
    case LineKind::Single:
        return QStringLiteral("\\brdrs");
    case LineKind::Thick:
        return QStringLiteral("\\brdrth");
    case LineKind::Double:
        return QStringLiteral("\\brdrdb");
    case LineKind::Shadowed:
        return QStringLiteral("\\brdrsh");
    }
    return {};
}

}  // namespace

// RTF sizes count half-points, so 12 points gives "\fs24".
QString sizeWord(int points)
{
    return QStringLiteral("\\fs") + QString::number(points * 2);
}

// Empty when colourPlace yields no place, so the statement then carries no colour word at all.
QString colourWord(int colourCell)
{
    const auto place = colourPlace(colourCell);
    return place ? QStringLiteral("\\cf") + QString::number(*place) : QString();
}

QString alignmentWord(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Left:
        return QStringLiteral("\\ql");
    case Alignment::Right:
        return QStringLiteral("\\qr");
    case Alignment::Centre:
        return QStringLiteral("\\qc");
    }
    return {};
}

// The order is styles, underline, size, colour, font, alignment. For example, bold 10-point font 2
// left-aligned "Hi" gives the prefix + "{\b\fs20" + colour + "\f2\ql Hi}".
QString TextinState(const TextinPlainState &s)
{
    QString words = styleWords(s.bold, s.italic);
    if (s.underline)
        words += QStringLiteral("\\ul");
    words += sizeWord(s.points) + colourWord(s.colourCell) + QStringLiteral("\\f")
             + QString::number(s.fontNumber) + alignmentWord(s.alignment);
    return Vocabulary::TextinPrefix + QLatin1Char('{') + words + QLatin1Char(' ') + s.text
           + QLatin1Char('}');
}

// Only the box forces a kind. Any other position leaves the current kind, including a shadowed
// one.
void LineinState::choosePosition(LinePosition p)
{
    position = p;
    if (p == LinePosition::Box)
        kind = LineKind::Shadowed;
}

QString Linein(const LineinState &s)
{
    // Only a box closes its kind word with a space; a single border runs
    // straight into the paragraph end.
    const QString kind = kindWord(s.kind)
                         + (s.position == LinePosition::Box ? QStringLiteral(" ") : QString());
    // Top with Single gives "\pard\brdrt\brdrs\par\pard", and Box gives "\pard\box\brdrsh
    // \par\pard".
    return Vocabulary::TextinPrefix + QStringLiteral("\\pard") + positionWord(s.position) + kind
           + QStringLiteral("\\par\\pard");
}

QString Linkin(const LinkinState &s)
{
    QString link;
    // The button form ignores styles, colour, size, alignment and the underline flag. Only the
    // method and the text reach it.
    if (s.form == LinkForm::Button) {
        link = ButtonOpening + s.text;
        link += (s.method == LinkMethod::Jump ? QStringLiteral(",JumpID(") : QStringLiteral(",PopupID("))
                + HelpContextIdPlaceholder + QStringLiteral(")\\");
    } else {
        // Unlike the plain-text statement the colour comes before the size,
        // and the hotspot is not given a font.
        const QString words = styleWords(s.bold, s.italic) + colourWord(s.colourCell)
                              + sizeWord(s.points) + alignmentWord(s.alignment);
        // The underline flag only picks the hidden target's mark. The hotspot itself is always
        // underlined.
        const QString mark = s.underline ? QStringLiteral("*") : QStringLiteral("%");
        if (s.method == LinkMethod::Jump)
            link = QStringLiteral("{\\uldb") + words + QLatin1Char(' ') + s.text
                   + QStringLiteral("}{\\v") + mark + QStringLiteral(" !JumpID(") + ContextIdPlaceholder
                   + QStringLiteral(")}");
        else
            link = QStringLiteral("{\\ul") + words + QLatin1Char(' ') + s.text
                   + QStringLiteral("}{\\v") + mark + QStringLiteral("!PopupID(") + ContextIdPlaceholder
                   + QStringLiteral(")}");
    }
    return Vocabulary::TextinPrefix + link;
}

}  // namespace Textin
