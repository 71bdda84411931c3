#include "largefilearrival.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

// Decoding a large file a piece at a time and putting the pieces into the editor's document between paints.

LargeFileArrival::BusyCursor::BusyCursor()
{
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
}

LargeFileArrival::BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

// Pieces of about a megabyte: small next to the file, large next to what
// one insertion costs.
LargeFileArrival::LargeFileArrival(QByteArray bytes, QPlainTextEdit *editor,
                                   std::function<void(QStringView piece)> beforeLayout)
    : m_editor(editor),
      m_beforeLayout(std::move(beforeLayout)),
      m_bytes(std::move(bytes)),
      m_byteCount(LineFile::byteCount(m_bytes)),
      m_decoder(m_bytes, 1 << 20)
{
}

void LargeFileArrival::putFirstPiece(QTextCursor &cursor)
{
    if (const std::optional<QString> piece = m_decoder.take()) {
        m_beforeLayout(*piece);
        cursor.insertText(*piece);
    }
}

bool LargeFileArrival::putRestBetweenPaints(const std::unique_ptr<LargeFileArrival> &arrival)
{
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!arrival)
            return false;
        if (!arrival->putNextPiece())
            return true;
    }
}

void LargeFileArrival::putRest()
{
    while (putNextPiece()) {
    }
}

bool LargeFileArrival::putNextPiece()
{
    const std::optional<QString> piece = m_decoder.take();
    if (!piece)
        return false;
    m_beforeLayout(*piece);
    QTextDocument *doc = m_editor->document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    {
        // Putting the file in is no edit of the author's.
        const QSignalBlocker quiet(m_editor);
        QTextCursor end(doc);
        end.movePosition(QTextCursor::End);
        end.insertText(*piece);
    }
    doc->setUndoRedoEnabled(undo);
    return true;
}
