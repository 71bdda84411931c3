#include "caretplace.h"

#include "editor/editortext.h"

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
    cursor.setPosition(block.position() + int(std::min<qsizetype>(column - 1, block.length() - 1)));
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
        if (editor->textCursor().position() == caretAtStart && !editor->textCursor().hasSelection())
            putNow(editor, line, column);
        once->deleteLater();
    });
}

}  // namespace CaretPlace
