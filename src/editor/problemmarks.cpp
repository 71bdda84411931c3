#include "problemmarks.h"

#include "editor/editortext.h"
#include "editor/linechanges.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <limits>
#include <tuple>
#include <optional>

// Checking the lines drawn and the lines an edit reached, drawing their marks, and looking ahead for the next
// problem.

const QString ProblemMarks::NoProblemsText = QStringLiteral("問題はありません。");

namespace {

const QList<LineProblem> NoProblems;

QColor colourOf(LineProblem::Severity severity)
{
    switch (severity) {
    case LineProblem::Severity::Error:
        return QColor(0xe0, 0x1b, 0x24);
    case LineProblem::Severity::Warning:
        return QColor(0xf0, 0x80, 0x00);
    case LineProblem::Severity::Note:
        return QColor(0x80, 0x80, 0x80);
    }
    return {};
}

// Lines kept checked at most; beyond it all but what is drawn next is
// forgotten (a look through a large document keeps nothing).
constexpr std::size_t KeptLines = 4096;
// How long F8 looks before it goes on between other events.
constexpr qint64 LookAtOnceMs = 40;
constexpr qint64 LookSliceMs = 15;

// A line longer than this, shown unwrapped, is measured only where it is
// seen: finding a character's place in it takes time in its length.
constexpr int LongestMeasuredWhole = 2000;

// A wave two pixels high and four long, as spelling marks are drawn, from
// `left` but only where it can be seen (a mark under a long unwrapped line
// may be far wider than the window).
void drawWave(QPainter &painter, qreal left, qreal right, qreal y, qreal seenLeft, qreal seenRight)
{
    if (left < seenLeft)
        left += std::floor((seenLeft - left) / 4) * 4;
    right = std::min(right, seenRight + 4);
    if (left >= right)
        return;
    QPainterPath path;
    path.moveTo(left, y);
    bool up = true;
    for (qreal x = left; x < right; x += 2) {
        path.lineTo(std::min(x + 2, right), up ? y - 2 : y);
        up = !up;
    }
    painter.drawPath(path);
}

}  // namespace

ProblemMarks::ProblemMarks(EditorText *editor, Checker checker, int reach)
    : QObject(editor), m_editor(editor), m_changes(new LineChanges(editor->document(), this)),
      m_checker(std::move(checker)), m_reach(reach), m_lookTimer(new QTimer(this))
{
    connect(m_changes, &LineChanges::linesReplaced, this, &ProblemMarks::linesReplaced);
    m_lookTimer->setInterval(0);
    connect(m_lookTimer, &QTimer::timeout, this, [this] { lookOn(LookSliceMs); });
    // The author moving on ends a look for the next problem.
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!m_selecting)
            stopLooking();
    });
    editor->addOverpainter([this](QPainter &painter, const QList<QTextBlock> &inView) { paint(painter, inView); });
    editor->viewport()->installEventFilter(this);
}

ProblemMarks::~ProblemMarks()
{
    stopLooking();
}

void ProblemMarks::forget()
{
    m_lines.clear();
}

void ProblemMarks::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    // Nothing is kept while the marks are off: an edit meanwhile would
    // leave it stale.
    stopLooking();
    forget();
    m_editor->viewport()->update();
}

ProblemMarks::Checked &ProblemMarks::checked(qsizetype line)
{
    auto it = m_lines.find(line);
    if (it != m_lines.end())
        return it->second;
    if (m_lines.size() >= KeptLines)
        forget();
    // Kept without their messages; a message is asked for again when shown.
    QList<LineProblem> problems = m_checker(line);
    for (LineProblem &p : problems)
        p.message.clear();
    return m_lines.emplace(line, Checked{std::move(problems), {}, -1}).first->second;
}

QList<LineProblem> ProblemMarks::problemsOf(qsizetype line)
{
    if (!m_shown || line < 0 || line >= m_editor->document()->blockCount())
        return {};
    return checked(line).problems;
}

QList<LineProblem> ProblemMarks::withMessages(qsizetype line)
{
    QList<LineProblem> problems = problemsOf(line);
    if (!problems.isEmpty())
        problems = m_checker(line);
    for (LineProblem &p : problems)
        p.line = line;
    return problems;
}

QList<LineProblem> ProblemMarks::all()
{
    QList<LineProblem> problems;
    if (!m_shown)
        return problems;
    const qsizetype count = m_editor->document()->blockCount();
    for (qsizetype line = 0; line < count; ++line) {
        for (LineProblem p : m_checker(line)) {
            p.line = line;
            problems.append(std::move(p));
        }
    }
    return problems;
}

void ProblemMarks::linesReplaced(qsizetype first, qsizetype oldLast, qsizetype newLast)
{
    stopLooking();
    if (!m_shown || m_lines.empty())
        return;
    const qsizetype shift = newLast - oldLast;
    // What the neighbours within reach showed, to redraw those whose marks
    // the change made or mended.
    std::map<qsizetype, QList<LineProblem>> neighbours;
    const qsizetype from = std::max<qsizetype>(first - m_reach, 0);
    for (auto it = m_lines.lower_bound(from); it != m_lines.end() && it->first <= oldLast + m_reach;) {
        if (it->first < first)
            neighbours.emplace(it->first, it->second.problems);
        else if (it->first > oldLast)
            neighbours.emplace(it->first + shift, it->second.problems);
        it = m_lines.erase(it);
    }
    if (shift != 0) {
        // Only the kept lines below move: a few thousand at most.
        std::map<qsizetype, Checked> below;
        for (auto it = m_lines.upper_bound(oldLast); it != m_lines.end();) {
            auto node = m_lines.extract(it++);
            node.key() += shift;
            below.insert(std::move(node));
        }
        m_lines.merge(below);
    }
    // The lines around a small change are checked again at once, so that a
    // mark the change made or mended on a neighbour shows with it; a change
    // of many lines (a load, a large paste) is left to drawing.
    constexpr qsizetype RecheckAtOnce = 64;
    const qsizetype to = std::min<qsizetype>(newLast + m_reach, m_editor->document()->blockCount() - 1);
    if (to - from >= RecheckAtOnce)
        return;
    for (const auto &[line, before] : neighbours) {
        if (line > to || checked(line).problems == before)
            continue;
        const QTextBlock block = m_editor->document()->findBlockByNumber(int(line));
        m_editor->viewport()->update(m_editor->lineRect(block).toAlignedRect());
    }
    for (qsizetype line = first; line <= std::min(newLast, to); ++line)
        checked(line);
}

qint64 ProblemMarks::layoutKey() const
{
    // A line is laid out anew when the width it wraps at or the font
    // changes; an unwrapped line is measured only where it is seen, so its
    // marks also depend on how far it is scrolled.
    const bool wraps = m_editor->lineWrapMode() != QPlainTextEdit::NoWrap;
    const qint64 place = wraps ? m_editor->viewport()->width() : -1 - m_editor->horizontalScrollBar()->value();
    return (place << 32) ^ qint64(qHash(m_editor->font().key()));
}

const QList<ProblemMarks::Stretch> &ProblemMarks::stretchesOf(const QTextBlock &block, Checked &line)
{
    const qint64 key = layoutKey();
    if (line.layoutKey == key)
        return line.stretches;
    line.layoutKey = key;
    line.stretches.clear();
    QList<LineProblem> sorted = line.problems;
    std::sort(sorted.begin(), sorted.end(), [](const LineProblem &a, const LineProblem &b) {
        return std::tie(a.severity, a.start) < std::tie(b.severity, b.start);
    });
    for (const LineProblem &p : std::as_const(sorted)) {
        if (!line.stretches.isEmpty() && line.stretches.back().severity == p.severity
            && p.start <= line.stretches.back().end) {
            line.stretches.back().end = std::max(line.stretches.back().end, p.end());
            continue;
        }
        line.stretches.append(Stretch{p.start, p.end(), p.severity, {}});
    }
    // The columns in view: a long unwrapped line is measured only there.
    int seenFrom = 0, seenTo = std::numeric_limits<int>::max();
    const QTextLayout *layout = block.layout();
    if (m_editor->lineWrapMode() == QPlainTextEdit::NoWrap && layout && layout->lineCount() == 1
        && block.length() > LongestMeasuredWhole) {
        const QTextLine row = layout->lineAt(0);
        const qreal left = -m_editor->lineRect(block).left();
        seenFrom = std::max(row.xToCursor(left - 8) - 1, 0);
        seenTo = row.xToCursor(left + m_editor->viewport()->width() + 8) + 1;
    }
    for (Stretch &stretch : line.stretches)
        stretch.marks = marksOf(block, stretch.start, stretch.end, seenFrom, seenTo);
    return line.stretches;
}

// Where characters start..end of a line stand in its layout, one rectangle
// for each row of a wrapped line they reach, relative to the line's top
// left; within columns seenFrom..seenTo only.
QList<ProblemMarks::Mark> ProblemMarks::marksOf(const QTextBlock &block, int start, int end, int seenFrom,
                                                int seenTo) const
{
    QList<Mark> marks;
    start = std::max(start, seenFrom);
    end = std::min(end, seenTo);
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0 || start >= end)
        return marks;
    const int firstRow = std::max(layout->lineForTextPosition(start).lineNumber(), 0);
    for (int i = firstRow; i < layout->lineCount(); ++i) {
        const QTextLine row = layout->lineAt(i);
        if (row.textStart() >= end)
            break;
        const int from = std::max(start, row.textStart());
        const int to = std::min(end, row.textStart() + row.textLength());
        if (from >= to)
            continue;
        const qreal left = row.cursorToX(from);
        const qreal right = row.cursorToX(to);
        // The mark goes below the characters, within the row's own height.
        marks.append(Mark{QRectF(std::min(left, right), row.y(), std::abs(right - left), row.height()),
                          std::min(row.y() + row.ascent() + 3, row.y() + row.height() - 1)});
    }
    return marks;
}

void ProblemMarks::paint(QPainter &painter, const QList<QTextBlock> &inView)
{
    if (!m_shown)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const qreal seenRight = m_editor->viewport()->width();
    for (const QTextBlock &block : inView) {
        Checked &line = checked(block.blockNumber());
        if (line.problems.isEmpty())
            continue;
        const QPointF at = m_editor->lineRect(block).topLeft();
        for (const Stretch &stretch : stretchesOf(block, line)) {
            QPen pen(colourOf(stretch.severity));
            if (stretch.severity == LineProblem::Severity::Note)
                pen.setStyle(Qt::DotLine);
            painter.setPen(pen);
            for (const Mark &mark : stretch.marks) {
                const QRectF r = mark.row.translated(at);
                const qreal y = mark.baseline + at.y();
                if (stretch.severity == LineProblem::Severity::Note)
                    painter.drawLine(QPointF(std::max(r.left(), -4.0), y), QPointF(std::min(r.right(), seenRight + 4), y));
                else
                    drawWave(painter, r.left(), std::max(r.right(), r.left() + 4), y, -4, seenRight);
            }
        }
    }
    painter.restore();
}

QStringList ProblemMarks::messagesAt(const QPoint &point)
{
    QStringList messages;
    if (!m_shown)
        return messages;
    const QTextCursor cursor = m_editor->cursorForPosition(point);
    const QTextBlock block = cursor.block();
    Checked &line = checked(block.blockNumber());
    if (line.problems.isEmpty())
        return messages;
    // The stretch of marks under the pointer, a little wider than its
    // characters, so that a mark of one narrow character is easy to rest on.
    const QPointF at = m_editor->lineRect(block).topLeft();
    const Stretch *under = nullptr;
    for (const Stretch &stretch : stretchesOf(block, line)) {
        for (const Mark &mark : stretch.marks)
            if (mark.row.translated(at).adjusted(-2, 0, 2, 0).contains(point))
                under = &stretch;
    }
    if (!under)
        return messages;
    // Only the problems of that stretch at the pointer's character (or the
    // one beside it, for the wider rest) are asked for their messages.
    const int column = cursor.position() - block.position();
    const auto atPointer = [&](const LineProblem &p) {
        return p.severity == under->severity && p.start < std::min(column + 1, under->end)
               && p.end() > std::max(column - 1, under->start);
    };
    if (std::none_of(line.problems.cbegin(), line.problems.cend(), atPointer))
        return messages;
    for (const LineProblem &p : withMessages(block.blockNumber()))
        if (atPointer(p))
            messages << p.message;
    return messages;
}

bool ProblemMarks::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor->viewport() && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QStringList messages = messagesAt(help->pos());
        QString tip = messages.join(QLatin1Char('\n'));
        if (tip.isEmpty() && m_lineTip) {
            const QTextBlock block = m_editor->cursorForPosition(help->pos()).block();
            if (m_editor->lineRect(block).contains(help->pos()))
                tip = m_lineTip(block.blockNumber());
        }
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, m_editor->viewport());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool ProblemMarks::next()
{
    return move(true);
}

bool ProblemMarks::previous()
{
    return move(false);
}

bool ProblemMarks::move(bool forward)
{
    stopLooking();
    if (!m_shown)
        return false;
    const QTextCursor cursor = m_editor->textCursor();
    const QTextBlock here = m_editor->document()->findBlock(cursor.selectionStart());
    Look look;
    look.forward = forward;
    look.start = here.blockNumber();
    look.from = cursor.selectionStart() - here.position();
    look.to = std::min(cursor.selectionEnd() - here.position(), here.length() - 1);
    m_look = look;
    return lookOn(LookAtOnceMs);
}

// Looks line by line from the caret round the document and back to the
// caret's line, for at most about `budgetMs`; past the caret or the
// selected problem on its own line first.
bool ProblemMarks::lookOn(qint64 budgetMs)
{
    if (!m_look)
        return false;
    Look &look = *m_look;
    const qsizetype count = m_editor->document()->blockCount();
    const auto after = [&](const LineProblem &p) {
        return p.start > look.from || (p.start == look.from && p.end() > look.to);
    };
    const auto before = [&](const LineProblem &p) {
        return p.start < look.from || (p.start == look.from && p.end() < look.to);
    };
    QElapsedTimer slice;
    slice.start();
    for (; look.step <= count; ++look.step) {
        if ((look.step & 31) == 31 && slice.elapsed() >= budgetMs) {
            if (!m_lookTimer->isActive()) {
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
                m_lookTimer->start();
            }
            return false;
        }
        const qsizetype line = ((look.forward ? look.start + look.step : look.start - look.step) % count + count) % count;
        // Lines passed are not kept: a look through a large document would
        // fill the memory with them.
        const auto kept = m_lines.find(line);
        QList<LineProblem> problems = kept != m_lines.end() ? kept->second.problems : m_checker(line);
        if (problems.isEmpty())
            continue;
        if (!look.forward)
            std::reverse(problems.begin(), problems.end());
        for (LineProblem &p : problems) {
            if (look.step > 0 || (look.forward ? after(p) : before(p))) {
                p.line = line;
                stopLooking();
                select(p);
                return true;
            }
        }
    }
    stopLooking();
    QToolTip::showText(m_editor->viewport()->mapToGlobal(m_editor->cursorRect().bottomLeft()), NoProblemsText,
                       m_editor->viewport());
    return false;
}

void ProblemMarks::stopLooking()
{
    if (m_lookTimer->isActive()) {
        m_lookTimer->stop();
        QGuiApplication::restoreOverrideCursor();
    }
    m_look.reset();
}

void ProblemMarks::select(const LineProblem &found)
{
    const QTextBlock block = m_editor->document()->findBlockByNumber(int(found.line));
    QTextCursor select(block);
    select.setPosition(block.position() + found.start);
    select.setPosition(block.position() + found.end(), QTextCursor::KeepAnchor);
    m_selecting = true;
    m_editor->setTextCursor(select);
    m_selecting = false;
    m_editor->ensureCursorVisible();
    // Every problem of exactly these characters says its piece.
    QStringList messages;
    for (const LineProblem &p : withMessages(found.line))
        if (p.start == found.start && p.length == found.length)
            messages << p.message;
    QToolTip::showText(m_editor->viewport()->mapToGlobal(m_editor->cursorRect().bottomLeft()),
                       messages.join(QLatin1Char('\n')), m_editor->viewport());
}
