#pragma once

#include "editor/editorlines.h"

#include <QObject>
#include <QString>

class EditorText;
class ExtraSettingsStore;
class ProblemMarks;
class QWidget;
class frmPreview;

// What the editor gains for writing statements, beside the builders: the
// checks' marks under problems and moving between them, a textin
// statement's look when the pointer rests on it, and the window
// "プレビュー". Their commands are entries of the editor's context menu;
// whether marks are shown is a choice of the extra settings, which the marks
// follow.
class StatementAids : public QObject
{
    Q_OBJECT
public:
    // owner: the window that owns the preview; extra: the choices kept in
    // the second settings file.
    StatementAids(QWidget *owner, EditorText *editor, const ExtraSettingsStore &extra);
    ~StatementAids() override;

    void showPreview();
    ProblemMarks *marks() const { return m_marks; }
    frmPreview *preview() const { return m_preview; }  // null until first shown

    // The statement's look, or an empty text for a line of no textin statement.
    QString statementTip(qsizetype line) const;

private:
    QWidget *m_owner;
    EditorText *m_editor;
    EditorLines m_lines;
    ProblemMarks *m_marks;
    frmPreview *m_preview = nullptr;
};
