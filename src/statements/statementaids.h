#pragma once

#include "editor/editorlines.h"

#include <QObject>
#include <QString>

class CompletionPopup;
class EditorText;
class ExtraSettingsStore;
class ProblemFixer;
class ProblemList;
class ProblemMarks;
class QWidget;
class frmPreview;

// What the editor gains for writing statements, beside the builders: the
// checks' marks under problems and moving between them, a textin
// statement's look when the pointer rests on it, and the window
// "プレビュー", the fixes of the checks, the list of the document's problems
// and completion as the author types. Their commands are entries of the
// editor's context menu; whether marks and completion are shown are choices
// of the extra settings, which they follow.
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
    ProblemFixer *fixer() const { return m_fixer; }
    // Hidden until opened; the window puts it below the editor.
    ProblemList *problemList() const { return m_problemList; }
    CompletionPopup *completion() const { return m_completion; }
    frmPreview *preview() const { return m_preview; }  // null until first shown

    // The statement's look, or an empty text for a line of no textin statement.
    QString statementTip(qsizetype line) const;

private:
    QWidget *m_owner;
    EditorText *m_editor;
    EditorLines m_lines;
    ProblemMarks *m_marks;
    ProblemFixer *m_fixer;
    ProblemList *m_problemList;
    CompletionPopup *m_completion;
    frmPreview *m_preview = nullptr;
};
