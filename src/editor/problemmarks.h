#pragma once

#include "documents/lineproblem.h"

#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class EditorText;
class LineChanges;
class QTextBlock;

// The marks of the editor: a wavy line under each problem's characters (red
// for errors, orange for warnings, a grey dotted line for notes), its
// message when the pointer rests on it, and moving from problem to problem.
//
// What a problem is, the checker says, one line at a time. A line is checked
// when it is first needed (drawn, passed while moving) or by a pass that
// runs while the program is idle; after an edit only the changed lines and
// the lines within the checker's reach of them are checked again. Only the
// lines in view are drawn.
class ProblemMarks : public QObject
{
    Q_OBJECT
public:
    using Checker = std::function<QList<LineProblem>(qsizetype line)>;

    // reach: how many lines above and below a line its problems depend on.
    ProblemMarks(EditorText *editor, Checker checker, int reach);
    ~ProblemMarks() override;

    // Marks off: nothing is checked, drawn or moved to.
    void setShown(bool shown);
    bool isShown() const { return m_shown; }

    // A line's problems, without their messages (and with the line as it
    // was when it was checked).
    const QList<LineProblem> &problemsOf(qsizetype line);
    // A line's problems with their messages and its line as it is now.
    QList<LineProblem> withMessages(qsizetype line);
    // Every problem of the document, with the lines as they are now.
    QList<LineProblem> all();
    // The messages of the marks under a point of the editor's viewport.
    QStringList messagesAt(const QPoint &viewportPoint);

    // Selects the next (previous) problem after (before) the caret, from the
    // end round to the start, and shows its message at the caret; false, and
    // a note saying so, when the document has none.
    bool next();
    bool previous();

    // What the pointer shows on a line where it rests on no mark (a textin
    // statement's look); empty for nothing.
    void setLineTip(std::function<QString(qsizetype line)> tip) { m_lineTip = std::move(tip); }

    static const QString NoProblemsText;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Line;
    void linesReplaced(qsizetype first, qsizetype oldLast, qsizetype newLast);
    void checkSome();
    void paint(class QPainter &painter, const QList<QTextBlock> &inView);
    QList<class QRectF> markRects(const QTextBlock &block, const LineProblem &problem) const;
    bool move(bool forward);
    void resetLines();

    EditorText *m_editor;
    LineChanges *m_changes;
    Checker m_checker;
    int m_reach;
    bool m_shown = true;
    std::vector<std::unique_ptr<Line>> m_lines;  // per line; null: not checked yet
    qsizetype m_uncheckedFrom = 0;               // no line above it waits for the idle pass
    class QTimer *m_idle;
    std::function<QString(qsizetype)> m_lineTip;
};
