#include "gotoline.h"

#include "editor/textsearch.h"

// Reading the line number typed into the go-to-line box.

namespace GoToLine {

std::optional<qsizetype> parse(QStringView typed, qsizetype lastLine)
{
    // Full-width digits and spaces as their half-width forms.
    const QString plain = TextSearch::fold(typed, {.matchCase = true, .foldWidth = true}).trimmed();
    if (plain.isEmpty())
        return std::nullopt;
    for (const QChar c : plain)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qlonglong line = plain.toLongLong(&ok);
    if (!ok || line < 1 || line > lastLine)
        return std::nullopt;
    return qsizetype(line);
}

}  // namespace GoToLine
