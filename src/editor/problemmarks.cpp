#include "problemmarks.h"

#include "editor/editortext.h"
#include "editor/linechanges.h"

#include <QElapsedTimer>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <optional>

const QString ProblemMarks::NoProblemsText = QStringLiteral("問題はありません。");

struct ProblemMarks::Line
{
    QList<LineProblem> problems;
};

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

// A wave two pixels high and four long, as spelling marks are drawn.
void drawWave(QPainter &painter, qreal left, qreal right, qreal y)
{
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
      m_checker(std::move(checker)), m_reach(reach), m_idle(new QTimer(this))
{
    resetLines();
    connect(m_changes, &LineChanges::linesReplaced, this, &ProblemMarks::linesReplaced);
    m_idle->setInterval(0);
    connect(m_idle, &QTimer::timeout, this, &ProblemMarks::checkSome);
    m_idle->start();
    editor->addOverpainter([this](QPainter &painter, const QList<QTextBlock> &inView) { paint(painter, inView); });
    editor->viewport()->installEventFilter(this);
}

ProblemMarks::~ProblemMarks() = default;

void ProblemMarks::resetLines()
{
    m_lines.clear();
    m_lines.resize(m_editor->document()->blockCount());
    m_uncheckedFrom = 0;
}

void ProblemMarks::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    // Nothing is kept while the marks are off: an edit meanwhile would
    // leave it stale.
    resetLines();
    if (shown)
        m_idle->start();
    else
        m_idle->stop();
    m_editor->viewport()->update();
}

const QList<LineProblem> &ProblemMarks::problemsOf(qsizetype line)
{
    if (!m_shown || line < 0 || line >= qsizetype(m_lines.size()))
        return NoProblems;
    std::unique_ptr<Line> &slot = m_lines[line];
    if (!slot) {
        // Kept without their messages, which a large document would hold
        // by the hundred thousand; a message is asked for again when shown.
        QList<LineProblem> problems = m_checker(line);
        for (LineProblem &p : problems)
            p.message.clear();
        slot = std::make_unique<Line>(Line{std::move(problems)});
    }
    return slot->problems;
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
    for (qsizetype line = 0; line < qsizetype(m_lines.size()); ++line)
        problems += withMessages(line);
    return problems;
}

void ProblemMarks::linesReplaced(qsizetype first, qsizetype oldLast, qsizetype newLast)
{
    if (!m_shown)
        return;
    const auto begin = m_lines.begin();
    m_lines.erase(begin + first, begin + oldLast + 1);
    std::vector<std::unique_ptr<Line>> unchecked(std::size_t(newLast - first + 1));
    m_lines.insert(m_lines.begin() + first, std::make_move_iterator(unchecked.begin()),
                   std::make_move_iterator(unchecked.end()));
    if (qsizetype(m_lines.size()) != m_editor->document()->blockCount()) {
        resetLines();
    } else {
        // The lines around the change are checked again at once, so that a
        // mark that the change made or mended there shows with it; a change
        // of many lines (a load, a large paste) is left to drawing and the
        // idle pass.
        const qsizetype from = std::max<qsizetype>(first - m_reach, 0);
        const qsizetype to = std::min<qsizetype>(newLast + m_reach, qsizetype(m_lines.size()) - 1);
        constexpr qsizetype RecheckAtOnce = 64;
        for (qsizetype line = from; line <= to; ++line) {
            std::unique_ptr<Line> &slot = m_lines[line];
            const bool wasChecked = slot != nullptr;
            const QList<LineProblem> before = wasChecked ? slot->problems : QList<LineProblem>();
            slot.reset();
            if (to - from >= RecheckAtOnce)
                continue;
            const QList<LineProblem> &now = problemsOf(line);
            // The changed lines are drawn again anyway; a neighbour only
            // when its marks changed.
            if ((line < first || line > newLast) && wasChecked && now != before)
                m_editor->viewport()->update(m_editor->lineRect(m_editor->document()->findBlockByNumber(int(line))).toRect());
        }
    }
    m_uncheckedFrom = std::min(m_uncheckedFrom, std::max<qsizetype>(first - m_reach, 0));
    m_idle->start();
}

void ProblemMarks::checkSome()
{
    // A few milliseconds at a time, so that typing never waits for it.
    QElapsedTimer slice;
    slice.start();
    while (m_uncheckedFrom < qsizetype(m_lines.size())) {
        if (!m_lines[m_uncheckedFrom])
            problemsOf(m_uncheckedFrom);
        ++m_uncheckedFrom;
        if ((m_uncheckedFrom & 63) == 0 && slice.elapsed() >= 4)
            return;
    }
    m_idle->stop();
}

QList<QRectF> ProblemMarks::markRects(const QTextBlock &block, const LineProblem &problem) const
{
    QList<QRectF> rects;
    const QTextLayout *layout = block.layout();
    if (!layout)
        return rects;
    const QRectF lineBox = m_editor->lineRect(block);
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const int from = std::max(problem.start, line.textStart());
        const int to = std::min(problem.end(), line.textStart() + line.textLength());
        if (from >= to)
            continue;
        const qreal left = line.cursorToX(from);
        const qreal right = line.cursorToX(to);
        rects.append(QRectF(lineBox.left() + std::min(left, right), lineBox.top() + line.y(), std::abs(right - left),
                            line.height()));
    }
    return rects;
}

void ProblemMarks::paint(QPainter &painter, const QList<QTextBlock> &inView)
{
    if (!m_shown)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QTextBlock &block : inView) {
        const QTextLayout *layout = block.layout();
        for (const LineProblem &problem : problemsOf(block.blockNumber())) {
            for (const QRectF &r : markRects(block, problem)) {
                // Below the characters, within the line's own height.
                const qreal baseline = r.top() + (layout ? layout->lineForTextPosition(problem.start).ascent() : 0);
                const qreal y = std::min(baseline + 3, r.bottom() - 1);
                QPen pen(colourOf(problem.severity));
                if (problem.severity == LineProblem::Severity::Note) {
                    pen.setStyle(Qt::DotLine);
                    painter.setPen(pen);
                    painter.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
                } else {
                    painter.setPen(pen);
                    drawWave(painter, r.left(), std::max(r.right(), r.left() + 4), y);
                }
            }
        }
    }
    painter.restore();
}

QStringList ProblemMarks::messagesAt(const QPoint &point)
{
    QStringList messages;
    const QTextBlock block = m_editor->cursorForPosition(point).block();
    for (const LineProblem &problem : withMessages(block.blockNumber()))
        for (const QRectF &r : markRects(block, problem))
            // A little wider than the characters, so that a mark of one
            // narrow character is easy to rest on.
            if (r.adjusted(-2, 0, 2, 0).contains(point)) {
                messages << problem.message;
                break;
            }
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
    if (!m_shown)
        return false;
    const QTextCursor cursor = m_editor->textCursor();
    const QTextBlock here = m_editor->document()->findBlock(cursor.selectionStart());
    const int from = cursor.selectionStart() - here.position();
    const int to = std::min(cursor.selectionEnd() - here.position(), here.length() - 1);
    const qsizetype count = qsizetype(m_lines.size());
    const qsizetype start = here.blockNumber();

    // Past the caret or the selected problem on its line first; then line
    // by line round the document and back to the caret's line.
    const auto after = [&](const LineProblem &p) { return p.start > from || (p.start == from && p.end() > to); };
    const auto before = [&](const LineProblem &p) { return p.start < from || (p.start == from && p.end() < to); };
    std::optional<LineProblem> found;
    for (qsizetype step = 0; step <= count && !found; ++step) {
        const qsizetype line = ((forward ? start + step : start - step) % count + count) % count;
        QList<LineProblem> problems = problemsOf(line);
        if (!forward)
            std::reverse(problems.begin(), problems.end());
        for (const LineProblem &p : std::as_const(problems))
            if (step > 0 || (forward ? after(p) : before(p))) {
                found = p;
                found->line = line;
                break;
            }
    }
    if (!found) {
        QToolTip::showText(m_editor->viewport()->mapToGlobal(m_editor->cursorRect().bottomLeft()), NoProblemsText,
                           m_editor->viewport());
        return false;
    }
    const QTextBlock block = m_editor->document()->findBlockByNumber(int(found->line));
    QTextCursor select(block);
    select.setPosition(block.position() + found->start);
    select.setPosition(block.position() + found->end(), QTextCursor::KeepAnchor);
    m_editor->setTextCursor(select);
    m_editor->ensureCursorVisible();
    // Every problem of exactly these characters says its piece.
    QStringList messages;
    for (const LineProblem &p : withMessages(found->line))
        if (p.start == found->start && p.length == found->length)
            messages << p.message;
    QToolTip::showText(m_editor->viewport()->mapToGlobal(m_editor->cursorRect().bottomLeft()),
                       messages.join(QLatin1Char('\n')), m_editor->viewport());
    return true;
}
