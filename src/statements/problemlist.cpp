/*
 * Builds and keeps up the problem list panel. While the panel is open, a zero-interval timer runs
 * gather in time-limited slices; each slice calls the checker on batches of 256 lines and records,
 * in sorted (line, count) pairs, only the lines that have problems, along with a running total. A
 * LineChanges object reports edited line ranges to linesReplaced. That method drops the pairs of
 * the affected lines, widened by the reach, shifts the later lines, and then rechecks those lines
 * or rewinds the scan. refresh rebuilds the rows from those pairs by calling the checker again for
 * each line, up to MaxRows, and goTo selects a row's problem in the editor. Hiding the panel
 * discards all of this state.
 */
#include "problemlist.h"

#include "documents/columns.h"
#include "editor/editortext.h"
#include "editor/linechanges.h"
#include "statements/statementchecks.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

// The problem list's rows, its slices through the document and its
// following of edits.

const QString ProblemList::LookingText = QStringLiteral("調べています…");

namespace {

// A slice's time: well inside a frame, so keys are never held back.
constexpr qint64 SliceMs = 8;

// Roles on column 0 keep each row's line, start and length, which goTo reads back.
enum Role { LineRole = Qt::UserRole, StartRole, LengthRole };

}  // namespace

ProblemList::ProblemList(EditorText *editor, ProblemFixes::Checker checker, int reach, QWidget *parent)
    : QWidget(parent), m_editor(editor), m_checker(std::move(checker)), m_reach(reach)
{
    setObjectName(QStringLiteral("ProblemList"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(2);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(4, 0, 2, 0);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("ProblemListSummary"));
    auto *closeButton = new QToolButton(this);
    closeButton->setObjectName(QStringLiteral("ProblemListClose"));
    closeButton->setText(QStringLiteral("×"));
    closeButton->setToolTip(QStringLiteral("問題の一覧を閉じる (Esc)"));
    closeButton->setAccessibleName(QStringLiteral("問題の一覧を閉じる"));
    closeButton->setAutoRaise(true);
    connect(closeButton, &QToolButton::clicked, this, &ProblemList::close);
    head->addWidget(m_summary, 1);
    head->addWidget(closeButton);
    layout->addLayout(head);

    m_rows = new QTreeWidget(this);
    m_rows->setObjectName(QStringLiteral("ProblemListRows"));
    m_rows->setAccessibleName(QStringLiteral("問題の一覧"));
    m_rows->setRootIsDecorated(false);
    m_rows->setUniformRowHeights(true);
    m_rows->setAllColumnsShowFocus(true);
    m_rows->setHeaderLabels({QStringLiteral("行"), QStringLiteral("桁"), QStringLiteral("種類"), QStringLiteral("内容")});
    // Widths set once: measuring a thousand rows at every refresh would hold keys back.
    m_rows->header()->setStretchLastSection(true);
    const QFontMetrics metrics(m_rows->font());
    // The widths allow seven-digit line numbers, five-digit columns and the severity word.
    m_rows->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("0000000")) + 8);
    m_rows->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("00000")) + 8);
    m_rows->setColumnWidth(2, metrics.horizontalAdvance(QStringLiteral("エラー")) + 12);
    layout->addWidget(m_rows, 1);
    // Activation and a single click both jump to the problem.
    connect(m_rows, &QTreeWidget::itemActivated, this, &ProblemList::goTo);
    connect(m_rows, &QTreeWidget::itemClicked, this, &ProblemList::goTo);

    // With a zero interval, gather runs whenever the event loop is idle, one slice per timeout.
    m_slice.setInterval(0);
    connect(&m_slice, &QTimer::timeout, this, &ProblemList::gather);
    // Rows are made again a little after the last edit, not at every key.
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(150);
    connect(&m_refresh, &QTimer::timeout, this, &ProblemList::refresh);
    setMinimumHeight(80);
    resize(width(), 160);
    // The panel starts hidden; open() shows it and starts the scan.
    hide();
}

bool ProblemList::isComplete() const
{
    // The list becomes incomplete again when an edit rewinds m_checkedTo.
    return m_checkedTo >= m_editor->document()->blockCount();
}

void ProblemList::open()
{
    // m_changes also serves as the open flag: only the first open after a hide starts a fresh
    // scan, while opening a list that is already open only moves the focus.
    if (!m_changes) {
        m_changes = new LineChanges(m_editor->document(), this);
        connect(m_changes, &LineChanges::linesReplaced, this, &ProblemList::linesReplaced);
        m_found.clear();
        m_checkedTo = 0;
        m_total = 0;
        m_rows->clear();
        m_rowsDirty = true;
        m_slice.start();
        // Shows the count with the looking text at once, before the first slice runs.
        refresh();
    }
    show();
    m_rows->setFocus();
}

void ProblemList::close()
{
    hide();
    m_editor->setFocus();
}

void ProblemList::hideEvent(QHideEvent *event)
{
    // Closed, it keeps nothing and follows nothing.
    delete m_changes;
    m_changes = nullptr;
    m_slice.stop();
    m_refresh.stop();
    m_found.clear();
    m_found.shrink_to_fit();
    QWidget::hideEvent(event);
}

void ProblemList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ProblemList::check(qsizetype from, qsizetype to)
{
    // m_found holds no line of from..to-1 when called.
    std::vector<std::pair<qsizetype, int>> lines;
    for (qsizetype line = from; line < to; ++line)
        if (const int count = int(m_checker(line).size()))
            lines.emplace_back(line, count);
    // Counts are never 0, so lower_bound on (from, 0) finds the first pair at or after from; the
    // new pairs are already in line order, so inserting them there keeps m_found sorted.
    const auto at = std::lower_bound(m_found.begin(), m_found.end(), std::pair<qsizetype, int>{from, 0});
    for (const auto &l : lines)
        m_total += l.second;
    m_found.insert(at, lines.begin(), lines.end());
}

void ProblemList::gather()
{
    QElapsedTimer slice;
    slice.start();
    const qsizetype count = m_editor->document()->blockCount();
    const bool hadRows = !m_found.empty();
    const qsizetype foundBefore = m_total;
    // Batches run until 8 ms have passed; the time is checked only between batches, so a slice can
    // run one batch beyond that.
    while (m_checkedTo < count && slice.elapsed() < SliceMs) {
        const qsizetype to = std::min(count, m_checkedTo + 256);
        check(m_checkedTo, to);
        m_checkedTo = to;
    }
    // Rows are rebuilt only while the list has room below MaxRows; once it is full, new finds
    // change only the count in the summary.
    if (m_total != foundBefore && m_rows->topLevelItemCount() < MaxRows)
        m_rowsDirty = true;
    if (m_checkedTo >= count)
        m_slice.stop();
    // The first rows at once; the rest as the look goes on.
    if (!hadRows && !m_found.empty())
        refresh();
    else if (!m_refresh.isActive())
        m_refresh.start();
}

void ProblemList::linesReplaced(qsizetype first, qsizetype oldLast, qsizetype newLast)
{
    const qsizetype delta = newLast - oldLast;
    // An edit below the last row of a full list changes only the count, not the rows.
    if (first - m_reach <= m_lastRowLine || m_rows->topLevelItemCount() < MaxRows)
        m_rowsDirty = true;
    const qsizetype from = std::max<qsizetype>(0, first - m_reach);
    const qsizetype oldTo = oldLast + m_reach + 1;  // the lines whose problems may have changed, as they were
    const qsizetype newTo = std::min<qsizetype>(m_editor->document()->blockCount(), newLast + m_reach + 1);
    // Forget what those lines held, move the lines below.
    const auto begin = std::lower_bound(m_found.begin(), m_found.end(), std::pair<qsizetype, int>{from, 0});
    auto end = begin;
    while (end != m_found.end() && end->first < oldTo) {
        m_total -= end->second;
        ++end;
    }
    const auto rest = m_found.erase(begin, end);
    for (auto it = rest; it != m_found.end(); ++it)
        it->first += delta;
    // If the scan had passed the affected lines, its mark shifts and those lines are checked now;
    // if it stood inside them, it rewinds to from; if it had not reached from, it will reach those
    // lines in turn.
    if (m_checkedTo >= oldTo) {
        m_checkedTo += delta;
        check(from, newTo);
    } else if (m_checkedTo > from) {
        m_checkedTo = from;  // the look goes on from there
        m_slice.start();
    }
    // Restarted at every edit, so the rebuild waits until 150 ms after the last one.
    m_refresh.start();
}

void ProblemList::refresh()
{
    QString text = QStringLiteral("問題 %1件").arg(m_total);
    if (m_total > MaxRows)
        text += QStringLiteral("（最初の%1件を表示）").arg(MaxRows);
    if (!isComplete())
        text += QStringLiteral("　") + LookingText;
    m_summary->setText(text);
    // The summary is updated even when the rows stay as they are.
    if (!m_rowsDirty)
        return;
    m_rowsDirty = false;
    m_rows->setUpdatesEnabled(false);
    // The current row is kept by its position, so the same row number stays current after the
    // rebuild, falling back to the first row.
    const int current = m_rows->currentItem() ? m_rows->indexOfTopLevelItem(m_rows->currentItem()) : 0;
    m_rows->clear();
    m_lastRowLine = -1;
    QList<QTreeWidgetItem *> items;
    for (const auto &[line, count] : m_found) {
        if (items.size() >= MaxRows)
            break;
        const QString text = m_editor->document()->findBlockByNumber(int(line)).text();
        // The checker runs again for each line shown, because m_found keeps only counts.
        for (const LineProblem &p : m_checker(line)) {
            if (items.size() >= MaxRows)
                break;
            // Columns as --check prints them.
            const int column = Columns::of(text, p.start, Columns::Unit::Display);
            // Line numbers are shown counting from 1.
            auto *item = new QTreeWidgetItem({QString::number(line + 1), QString::number(column),
                                              StatementChecks::severityWord(p.severity), p.message});
            item->setData(0, LineRole, line);
            item->setData(0, StartRole, p.start);
            item->setData(0, LengthRole, p.length);
            item->setToolTip(3, p.message);
            items << item;
            m_lastRowLine = line;
        }
    }
    m_rows->addTopLevelItems(items);
    if (!items.isEmpty())
        m_rows->setCurrentItem(items.value(current, items.first()));
    m_rows->setUpdatesEnabled(true);
}

void ProblemList::goTo(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QTextBlock block = m_editor->document()->findBlockByNumber(item->data(0, LineRole).toInt());
    if (!block.isValid())
        return;
    // Both ends are clamped to the line's text, because the line may have changed since the row
    // was made.
    const int start = std::min(item->data(0, StartRole).toInt(), block.length() - 1);
    const int end = std::min(start + item->data(0, LengthRole).toInt(), block.length() - 1);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + end);
    // The anchor is left at the end, so the caret stands at the problem's start with the problem
    // selected.
    cursor.setPosition(block.position() + start, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
    m_editor->centerCursor();
    m_editor->setFocus();
}
