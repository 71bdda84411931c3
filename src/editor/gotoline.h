#pragma once

#include <QString>
#include <optional>

// Going to a line by its number: what the box asks and what it accepts.
namespace GoToLine {

inline const QString Title = QStringLiteral("指定行へ移動");
inline QString prompt(qsizetype lastLine)
{
    return QStringLiteral("行番号（1～%1）：").arg(lastLine);
}
inline QString refused(qsizetype lastLine)
{
    return QStringLiteral("1から%1までの行番号を入力して下さい。").arg(lastLine);
}

// The line typed, counted from 1: decimal digits alone, half-width or
// full-width (the box takes Japanese input), with spaces around them, from 1
// to lastLine. None for anything else.
std::optional<qsizetype> parse(QStringView typed, qsizetype lastLine);

}  // namespace GoToLine
