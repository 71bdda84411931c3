#pragma once

#include <QtGlobal>

// Putting the caret at a line and column named from outside (the command
// line's --line and --column), once the file that holds them is in.

class EditorText;

namespace CaretPlace {

// Line and column from 1, the column counted as --check prints it
// (display columns: a wide character takes two, a tab runs to the next
// multiple of eight); past the end of a line or of the document, its end. A file still
// arriving in pieces gets the caret when it is in, unless the author has
// moved it by then.
void put(EditorText *editor, qsizetype line, qsizetype column);

}  // namespace CaretPlace
