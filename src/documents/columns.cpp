#include "columns.h"

#include "platform/cp932.h"

// Counting columns as display cells or UTF-8 bytes.
namespace Columns {

namespace {

constexpr int TabStop = 8;

// The character at i (a surrogate pair as one) and how many UTF-16 units it takes.
char32_t at(QStringView line, int i, int *units)
{
    const QChar c = line[i];
    if (c.isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(c, line[i + 1]);
    }
    *units = 1;
    return c.unicode();
}

// The columns a character takes after column (0-based) in the unit.
int width(char32_t c, int column, Unit unit)
{
    // A byte the code page could not read stands for one byte, one cell.
    if (c >= char32_t(Cp932::EscapeBase + 0x80) && c <= char32_t(Cp932::EscapeBase + 0xFF))
        return 1;
    if (unit == Unit::Byte)
        return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    if (c == U'\t')
        return TabStop - column % TabStop;
    return isWide(c) ? 2 : 1;
}

}  // namespace

bool isWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF)
           || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
           || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
           || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

int of(QStringView line, int index, Unit unit)
{
    int column = 0;
    for (int i = 0; i < index && i < line.size();) {
        int units = 1;
        const char32_t c = at(line, i, &units);
        column += width(c, column, unit);
        i += units;
    }
    return column + 1;
}

int indexOf(QStringView line, int column, Unit unit)
{
    int at0 = 0;
    int i = 0;
    while (i < line.size() && at0 + 1 < column) {
        int units = 1;
        const char32_t c = at(line, i, &units);
        const int w = width(c, at0, unit);
        // A column inside a wide character names the character.
        if (at0 + 1 + w > column)
            break;
        at0 += w;
        i += units;
    }
    return i;
}

}  // namespace Columns
