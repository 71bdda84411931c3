/*
 * Carries out the Edit menu's commands on the editor. Undo, cut, paste and backspace go to the
 * editor as key strings through KeySender, while copy, selection and caret moves work on the
 * editor's text cursor and the clipboard directly. Prefixed commands put the prefix before the
 * selection's text, and a prefixed cut types its {BS} only once the clipboard is confirmed to hold
 * that text. PasteDelivery puts a statement on the clipboard, closes the builder, focuses the
 * editor and types the paste string, so the statement arrives as an ordinary paste.
 */
#include "editcommands.h"

#include "editor/editortext.h"
#include "editor/keysender.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextCursor>

// The Edit menu's commands and the paste delivery, carried out on the editor and the clipboard.

namespace {

// Sets the clipboard's text and reads it back: false when it did not take.
bool putOnClipboard(const QString &text, bool clearFirst)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clearFirst) {
        clipboard->clear();
        clipboard->setText(text);
    } else {
        // Only the text is replaced: a picture or other formats stay.
        auto *data = new QMimeData;
        if (const QMimeData *old = clipboard->mimeData()) {
            if (old->hasImage())
                data->setImageData(old->imageData());
            for (const QString &format : old->formats())
                if (!format.startsWith(u"text/") && !data->hasFormat(format))
                    data->setData(format, old->data(format));
        }
        data->setText(text);
        clipboard->setMimeData(data);
    }
    // The clipboard is read back rather than trusted: if it did not take the text, or holds a
    // different text, the result is false.
    const QMimeData *data = clipboard->mimeData();
    return data && data->hasText() && data->text() == text;
}

}  // namespace

void EditCommands::undo() { KeySender::type(m_editor, QStringLiteral("^Z")); }
void EditCommands::cut() { KeySender::type(m_editor, QStringLiteral("^x")); }
void EditCommands::paste() { KeySender::type(m_editor, QStringLiteral("^v")); }
void EditCommands::deleteBackward() { KeySender::type(m_editor, QStringLiteral("{BS}")); }

QString EditCommands::selectedText() const
{
    QString text = m_editor->textCursor().selectedText();
    // Block breaks come back as U+2029, and a lone LF kept inside a line as U+2028; both become
    // LF, so a selection over two lines copies as "a\nb".
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void EditCommands::copy()
{
    putOnClipboard(selectedText(), true);
}

void EditCommands::selectAll()
{
    // The anchor stays at the start and the position moves to the end, so the whole document is
    // selected with the caret at its end.
    QTextCursor c = m_editor->textCursor();
    c.movePosition(QTextCursor::Start);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(c);
}

void EditCommands::jumpToStart()
{
    QTextCursor c = m_editor->textCursor();
    c.movePosition(QTextCursor::Start);
    m_editor->setTextCursor(c);
}

void EditCommands::jumpToEnd()
{
    QTextCursor c = m_editor->textCursor();
    c.movePosition(QTextCursor::End);
    m_editor->setTextCursor(c);
}

void EditCommands::prefixedCopy(const QString &prefix)
{
    putOnClipboard(prefix + selectedText(), true);
}

void EditCommands::prefixedCut(const QString &prefix)
{
    // Nothing is removed unless the clipboard holds the text.
    if (putOnClipboard(prefix + selectedText(), true) && hasSelection())
        KeySender::type(m_editor, QStringLiteral("{BS}"));
}

void EditCommands::prefixedPaste(const QString &prefix)
{
    KeySender::type(m_editor, prefix + QStringLiteral("^v"));
}

bool EditCommands::hasSelection() const
{
    return m_editor->textCursor().hasSelection();
}

bool EditCommands::clipboardHasText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

namespace PasteDelivery {

bool deliver(EditorText *editor, const QString &statement, const Options &options)
{
    if (options.hourglassOn)
        options.hourglassOn->setCursor(Qt::WaitCursor);
    // This result alone decides whether the paste is typed; the builder is closed and the editor
    // focused either way.
    const bool onClipboard = putOnClipboard(statement, options.clearClipboardFirst);
    if (options.builderToClose)
        options.builderToClose->close();
    editor->activateWindow();
    editor->setFocus();
    if (onClipboard)
        KeySender::type(editor, QStringLiteral("^v"));
    if (options.hourglassOn) {
        // Back to the default once the paste has been handled.
        QPointer<QWidget> window = options.hourglassOn;
        // Queued, so the cursor is reset only after the events already waiting have been handled;
        // the QPointer skips the reset if the window is gone by then.
        QMetaObject::invokeMethod(
            window, [window] { if (window) window->unsetCursor(); }, Qt::QueuedConnection);
    }
    return onClipboard;
}

}  // namespace PasteDelivery
