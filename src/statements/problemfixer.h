#pragma once

#include "documents/lineproblem.h"
#include "statements/problemfixes.h"

#include <QObject>

// Making the checks' fixes in the editor: the fixes of a marked problem in
// the editor's context menu, the first fix of the problem at the caret on a
// key, and every problem of one kind fixed in one step. Each is an ordinary
// edit: it passes the line limit and is undone in one step.

class EditorText;
class ProblemMarks;
class QMenu;
class QPoint;

class ProblemFixer : public QObject
{
    Q_OBJECT
public:
    // checker: a line's problems with their fixes, for going through the
    // whole document.
    ProblemFixer(EditorText *editor, ProblemMarks *marks, ProblemFixes::Checker checker);

    // The problems with a fix that cover a column of a line (its end too,
    // where the caret stands after typing).
    QList<LineProblem> fixableAt(qsizetype line, int column);
    // The first fix of the first such problem at the caret; false when
    // there is none.
    bool fixAtCaret();
    // A fix of a line's problem; false when the line limit refused it.
    bool apply(qsizetype line, const TextFix &fix);
    // Every problem of the kind in the document, in one undo step; how many
    // fixes were made (none when one would make a line too long).
    int fixAll(const QString &kind);

    // The menu entry that fixes every problem of the kind.
    static const QString FixAllCaption;

    // The fixes of the problems under the point, put first in the menu.
    void addMenuEntries(QMenu *menu, const QPoint &viewportPoint);

private:
    EditorText *m_editor;
    ProblemMarks *m_marks;
    ProblemFixes::Checker m_checker;
};
