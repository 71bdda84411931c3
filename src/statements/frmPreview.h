#pragma once

#include "editor/editorlines.h"
#include "statements/textinpreview.h"

#include <QWidget>

class EditorText;
class LineChanges;
class PreviewList;

// The window "プレビュー": every textin statement of the document as the
// help will show it, in order, a group's seltext as a marked stand-in. It
// follows the editor while it is shown: the statement at the caret is
// highlighted and kept in view, and each edit shows as it is typed. It opens
// without taking the keyboard from the editor; asked for again it takes it,
// and the arrow and page keys move the current row, Enter goes to its line.
class frmPreview : public QWidget
{
    Q_OBJECT
public:
    frmPreview(QWidget *owner, EditorText *editor);

    // Shows the window beside its owner (where it stood, once moved) with
    // the document as it is now; when it is shown already, gives it the keys.
    void showBeside();

    TextinPreviewModel *model() { return &m_model; }
    // The highlighted entry; -1 when the caret is on no textin statement.
    int currentRow() const;

    PreviewList *List1 = nullptr;

    // Puts the editor's caret at the start of the row's statement and gives
    // the editor the keyboard (a click on the row, or Enter).
    void goToRow(int row);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void followCaret();
    void linesReplaced(qsizetype first, qsizetype oldLast, qsizetype newLast);

    EditorText *m_editor;
    EditorLines m_lines;
    TextinPreviewModel m_model;
    LineChanges *m_changes;
    bool m_placed = false;
};
