#include "linenumbermargin.h"

#include "editor/editortext.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTextBlock>
#include <QTextDocument>

// Sizing, placing and painting the line numbers beside the editor's lines.

namespace {

// The numbers always have room for two digits, so the text does not move
// when the tenth line is added.
constexpr int MinimumDigits = 2;

int digitsOf(int number)
{
    int digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return std::max(digits, MinimumDigits);
}

}  // namespace

LineNumberMargin::LineNumberMargin(EditorText *editor) : QWidget(editor), m_editor(editor)
{
    setObjectName(QStringLiteral("LineNumbers"));
    setFont(editor->font());
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    editor->installEventFilter(this);
    // The document's own signal: a file put in before the editor was shown
    // goes in while the editor's signals are blocked.
    connect(editor->document(), &QTextDocument::blockCountChanged, this, &LineNumberMargin::updateWidth);
    connect(editor, &QPlainTextEdit::updateRequest, this, &LineNumberMargin::follow);
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        const int line = m_editor->textCursor().blockNumber();
        if (m_shown && line != m_caretLine)
            update();
    });
}

void LineNumberMargin::setShown(bool shown)
{
    m_shown = shown;
    setVisible(shown);
    updateWidth();
}

int LineNumberMargin::marginWidth() const
{
    const QFontMetrics metrics(font());
    const int digit = metrics.horizontalAdvance(QLatin1Char('9'));
    return digitsOf(m_editor->blockCount()) * digit + digit;
}

void LineNumberMargin::updateWidth()
{
    m_editor->setLeftMargin(m_shown ? marginWidth() : 0);
    place();
}

void LineNumberMargin::place()
{
    const QRect r = m_editor->contentsRect();
    setGeometry(r.left(), r.top(), m_shown ? marginWidth() : 0, r.height());
}

// The editor repaints a part of its text, or scrolls it: the numbers beside
// that part follow.
void LineNumberMargin::follow(const QRect &rect, int dy)
{
    if (!m_shown)
        return;
    if (dy)
        scroll(0, dy);
    else
        update(0, rect.y(), width(), rect.height());
}

bool LineNumberMargin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor) {
        if (event->type() == QEvent::Resize) {
            place();
        } else if (event->type() == QEvent::FontChange) {
            setFont(m_editor->font());
            updateWidth();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LineNumberMargin::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QPalette &colours = palette();
    p.fillRect(event->rect(), colours.color(QPalette::Window));
    QColor caretRow = colours.color(QPalette::Highlight);
    caretRow.setAlpha(48);
    const QColor number = colours.color(QPalette::PlaceholderText);
    const QColor caretNumber = colours.color(QPalette::WindowText);
    const int gap = QFontMetrics(font()).horizontalAdvance(QLatin1Char('9')) / 2;

    m_caretLine = m_editor->textCursor().blockNumber();
    QTextBlock block = m_editor->firstVisibleBlock();
    qreal top = m_editor->blockBoundingGeometry(block).translated(m_editor->contentOffset()).top();
    while (block.isValid() && top <= event->rect().bottom()) {
        const qreal height = m_editor->blockBoundingRect(block).height();
        if (block.isVisible() && top + height >= event->rect().top()) {
            // The number stands beside the first row of its line, on the
            // same baseline as the text.
            const QTextLine firstRow = block.layout()->lineCount() > 0 ? block.layout()->lineAt(0) : QTextLine();
            const qreal rowTop = top + (firstRow.isValid() ? firstRow.y() : 0);
            const qreal rowHeight = firstRow.isValid() ? firstRow.height() : QFontMetricsF(font()).height();
            const QRectF row(0, rowTop, width(), rowHeight);
            const bool caret = block.blockNumber() == m_caretLine;
            if (caret)
                p.fillRect(row, caretRow);
            p.setPen(caret ? caretNumber : number);
            p.drawText(row.adjusted(0, 0, -gap, 0), Qt::AlignRight | Qt::AlignTop,
                       QString::number(block.blockNumber() + 1));
        }
        top += height;
        block = block.next();
    }
    // A thin rule between the numbers and the text.
    p.setPen(colours.color(QPalette::Mid));
    p.drawLine(width() - 1, event->rect().top(), width() - 1, event->rect().bottom());
}
