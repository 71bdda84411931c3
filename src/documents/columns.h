#pragma once

#include <QStringView>

// Where a character of a line stands, as other tools count columns: a
// compiler's "display" columns (a wide character takes two, a tab runs to
// the next multiple of eight, as GCC and Emacs count) or the bytes of the
// line in UTF-8 (as Vim counts). Columns count from 1.
namespace Columns {

enum class Unit { Display, Byte };

// The column of the character at index (UTF-16) of line.
int of(QStringView line, int index, Unit unit);
// The index of the character that a column names; past the end, the line's end.
int indexOf(QStringView line, int column, Unit unit);

// Whether a character takes two display columns (East Asian wide and full-width).
bool isWide(char32_t c);

}  // namespace Columns
