#pragma once

#include <QString>

// The Edit menu's commands, and the delivery of a builder's statement into the editor as a paste.

class EditorText;
class QWidget;

// The commands of the Edit menu, each one callable piece; the toolbar calls
// them too, without the menu's enabling.
class EditCommands
{
public:
    explicit EditCommands(EditorText *editor) : m_editor(editor) {}

    void undo();
    void cut();
    void copy();
    void paste();
    void deleteBackward();
    void selectAll();
    void jumpToStart();
    void jumpToEnd();
    // The prefix stands once, before the first character of the selection.
    void prefixedCut(const QString &prefix);
    void prefixedCopy(const QString &prefix);
    void prefixedPaste(const QString &prefix);

    // What the Edit menu enables when it opens.
    bool hasSelection() const;
    static bool clipboardHasText();

    // The selection as clipboard text: line breaks as LF.
    QString selectedText() const;

private:
    EditorText *m_editor;
};

// Statements that reach the editor as a paste.
namespace PasteDelivery {

struct Options {
    bool clearClipboardFirst = false;  // the clipboard is emptied before the statement is put on it
    QWidget *hourglassOn = nullptr;    // this window shows the hourglass while delivering
    QWidget *builderToClose = nullptr; // closed before the paste is typed
};

// Puts the statement on the clipboard, closes the builder, gives the editor
// the focus and types the paste keystroke. If the clipboard does not take
// the statement, nothing is typed and false is returned.
bool deliver(EditorText *editor, const QString &statement, const Options &options);

}  // namespace PasteDelivery
