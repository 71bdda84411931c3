#pragma once

#include "statements/problemfixes.h"

#include <QTimer>
#include <QWidget>
#include <utility>
#include <vector>

// The list of the document's problems (問題の一覧), below the editor.

class EditorText;
class LineChanges;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// Line, column, severity and message of each problem, a row each; a click
// or Enter puts the caret on it. While open it goes through the document
// in slices between other events, as the look for the next problem does,
// and follows the edits by checking the changed lines again; closed, it
// does nothing. At most MaxRows rows are shown, with the number found.
class ProblemList : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxRows = 1000;
    // Said after the count while the look through the document goes on.
    static const QString LookingText;

    ProblemList(EditorText *editor, ProblemFixes::Checker checker, int reach, QWidget *parent = nullptr);

    // Shown and filled, the keyboard on its rows.
    void open();
    void close();

    // The problems found so far, and whether the whole document is looked through.
    qsizetype total() const { return m_total; }
    bool isComplete() const;
    QTreeWidget *rows() const { return m_rows; }
    QLabel *summary() const { return m_summary; }

protected:
    void keyPressEvent(class QKeyEvent *event) override;
    void hideEvent(class QHideEvent *event) override;

private:
    void linesReplaced(qsizetype first, qsizetype oldLast, qsizetype newLast);
    void gather();
    void check(qsizetype from, qsizetype to);
    void refresh();
    void goTo(QTreeWidgetItem *item);

    EditorText *m_editor;
    ProblemFixes::Checker m_checker;
    int m_reach;
    LineChanges *m_changes = nullptr;
    QLabel *m_summary;
    QTreeWidget *m_rows;
    // The lines with problems among those checked, in order, with how many.
    std::vector<std::pair<qsizetype, int>> m_found;
    qsizetype m_checkedTo = 0;  // lines before it are in m_found
    qsizetype m_total = 0;
    // The rows shown are made again only when what they show may have
    // changed: an edit at or above their last line, or fewer rows than may
    // be shown while the look finds more.
    bool m_rowsDirty = true;
    qsizetype m_lastRowLine = -1;
    QTimer m_slice;
    QTimer m_refresh;
};
