#pragma once

#include "documents/lineproblem.h"

#include <QList>
#include <QObject>
#include <QRectF>
#include <functional>
#include <map>
#include <optional>

// The marks under the statements' problems in the editor, their messages, and moving from problem to problem.

class EditorText;
class LineChanges;
class QTextBlock;
class QTimer;

// The marks of the editor: a wavy line under each problem's characters (red
// for errors, orange for warnings, a grey dotted line for notes), its
// message when the pointer rests on it, and moving from problem to problem.
//
// What a problem is, the checker says, one line at a time. A line is checked
// when it is drawn or passed while moving, never the whole document ahead of
// need: the work follows what is on screen and what changed. After an edit
// only the changed lines and the lines within the checker's reach of them
// are checked again. Moving to the next problem through a large document
// goes on between other events, with the hourglass, and stops when the
// author types or moves the caret.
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
    QList<LineProblem> problemsOf(qsizetype line);
    // A line's problems with their messages and its line as it is now.
    QList<LineProblem> withMessages(qsizetype line);
    // Every problem of the document, with the lines as they are now.
    QList<LineProblem> all();
    // The messages of the marks under a point of the editor's viewport.
    QStringList messagesAt(const QPoint &viewportPoint);

    // Selects the next (previous) problem after (before) the caret, from the
    // end round to the start, and shows its message at the caret; a note
    // saying so when the document has none. True when a problem was
    // selected at once; a long document is looked through between other
    // events, and the problem selected when found.
    bool next();
    bool previous();
    // Whether a look through the document for the next problem goes on.
    bool isLooking() const { return m_look.has_value(); }

    // What the pointer shows on a line where it rests on no mark (a textin
    // statement's look); empty for nothing.
    void setLineTip(std::function<QString(qsizetype line)> tip) { m_lineTip = std::move(tip); }

    static const QString NoProblemsText;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A checked line: its problems, and where their marks fall in its
    // layout (relative to the line's top left), kept until the line is laid
    // out at another width or with another font.
    struct Mark
    {
        QRectF row;      // the characters' part of one row of the line
        qreal baseline;  // where the mark is drawn
    };
    // Marks of one kind that touch or overlap are drawn as one stretch, so a
    // line of thousands of marked characters costs one stretch to lay out.
    struct Stretch
    {
        int start = 0, end = 0;
        LineProblem::Severity severity = LineProblem::Severity::Error;
        QList<Mark> marks;  // where it is drawn, in the line's layout
    };
    struct Checked
    {
        QList<LineProblem> problems;
        QList<Stretch> stretches;  // empty until first drawn
        qint64 layoutKey = -1;
    };
    // Where a look for the next problem stands.
    struct Look
    {
        bool forward = true;
        qsizetype start = 0;  // the caret's line
        int from = 0, to = 0; // the caret's columns on it
        qsizetype step = 0;   // lines looked at so far
    };

    void linesReplaced(qsizetype first, qsizetype oldLast, qsizetype newLast);
    Checked &checked(qsizetype line);
    const QList<Stretch> &stretchesOf(const QTextBlock &block, Checked &line);
    qint64 layoutKey() const;
    void paint(class QPainter &painter, const QList<QTextBlock> &inView);
    QList<Mark> marksOf(const QTextBlock &block, int start, int end, int seenFrom, int seenTo) const;
    bool move(bool forward);
    bool lookOn(qint64 budgetMs);
    void stopLooking();
    void select(const LineProblem &found);
    void forget();

    EditorText *m_editor;
    LineChanges *m_changes;
    Checker m_checker;
    int m_reach;
    bool m_shown = true;
    // Only the lines drawn or rechecked after an edit are kept, by number.
    std::map<qsizetype, Checked> m_lines;
    std::optional<Look> m_look;
    QTimer *m_lookTimer;
    bool m_selecting = false;
    std::function<QString(qsizetype)> m_lineTip;
};
