/*
 * Puts the caret at a line and display column from 1: at once when the editor holds its whole
 * text, else at the editor's arrived signal. A helper object owned by the editor carries the
 * connection and deletes itself at that first arrival, which also ends the connection.
 */
#include "caretplace.h"

#include "editor/editortext.h"
#include "documents/columns.h"

#include <QTextBlock>

// The caret put where the command line asked.
namespace CaretPlace {

namespace {

void putNow(EditorText *editor, qsizetype line, qsizetype column)
{
    const QTextDocument *document = editor->document();
    QTextBlock block = document->findBlockByNumber(int(std::min<qsizetype>(line, document->blockCount()) - 1));
    if (!block.isValid())
        block = document->lastBlock();
    QTextCursor cursor(block);
    const int index = Columns::indexOf(block.text(), int(std::min<qsizetype>(column, INT_MAX)), Columns::Unit::Display);
    cursor.setPosition(block.position() + index);
    editor->setTextCursor(cursor);
    editor->centerCursor();
}

}  // namespace

void put(EditorText *editor, qsizetype line, qsizetype column)
{
    if (!editor->isArriving() && !editor->hasWaitingContent()) {
        putNow(editor, line, column);
        return;
    }
    const int caretAtStart = editor->textCursor().position();
    auto *once = new QObject(editor);
    QObject::connect(editor, &EditorText::arrived, once, [=] {
        // Left where it is when the author moved the caret or selected text meanwhile.
        if (editor->textCursor().position() == caretAtStart && !editor->textCursor().hasSelection())
            putNow(editor, line, column);
        once->deleteLater();
    });
}

}  // namespace CaretPlace
