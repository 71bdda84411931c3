#include "statementcolours.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>

// Colouring the statements of the lines about to be drawn, and the brace
// beside the caret with its partner.

using StatementReading::Kind;

namespace {

// The document's lines for the brace partner across a group's lines.
class BlockLines : public DocumentLines
{
public:
    explicit BlockLines(const QTextDocument *document) : m_document(document) {}
    qsizetype count() const override { return m_document->blockCount(); }
    QString text(qsizetype line) const override { return m_document->findBlockByNumber(int(line)).text(); }

private:
    const QTextDocument *m_document;
};

}  // namespace

namespace {

// Changes of more lines than this start a new generation.
constexpr int LinesVisitedAtMost = 64;
constexpr int Uncoloured = -1;

QTextCharFormat coloured(const char *rgb, bool bold = false, bool italic = false)
{
    QTextCharFormat f;
    f.setForeground(QColor(QLatin1String(rgb)));
    if (bold)
        f.setFontWeight(QFont::Bold);
    if (italic)
        f.setFontItalic(true);
    return f;
}

}  // namespace

QTextCharFormat StatementColours::formatOf(Kind kind)
{
    // Dark enough to read on white, and none of them the marks' red, orange
    // or grey.
    switch (kind) {
    case Kind::Word: return coloured("#0033b3", true);    // dark blue, bold
    case Kind::Argument: return coloured("#7a3e9d");      // purple
    case Kind::ControlWord: return coloured("#0b6bcb");   // blue
    case Kind::Number: return coloured("#00796b");        // teal
    case Kind::Brace: return coloured("#a0006e", true);   // magenta, bold
    case Kind::Escape: return coloured("#6d4c41");        // brown
    case Kind::Hidden: return coloured("#2f7d32", false, true);  // green, italic
    case Kind::Comment: return coloured("#39763c", false, true); // darker green, italic
    case Kind::Placeholder: {
        QTextCharFormat f = coloured("#1a1a1a");
        f.setBackground(QColor(QLatin1String("#fff0a0")));  // pale yellow
        return f;
    }
    }
    return {};
}

QColor StatementColours::braceMatchBackground()
{
    return QColor(QLatin1String("#b8dcff"));  // pale blue
}

StatementColours::StatementColours(QPlainTextEdit *editor)
    : QSyntaxHighlighter(static_cast<QObject *>(editor)), m_editor(editor)
{
    QTextDocument *doc = editor->document();
    setDocument(doc);
    // The whole-document pass that attaching asks for, done now on the text
    // there is (colouring nothing), so it is not done later on a large one.
    rehighlight();
    // Lines are coloured as they are drawn, not as they change.
    disconnect(doc, &QTextDocument::contentsChange, this, nullptr);
    connect(doc, &QTextDocument::contentsChange, this, &StatementColours::onContentsChange);
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, &StatementColours::showMatchingBraces);
    editor->viewport()->installEventFilter(this);
}

void StatementColours::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    // Every line coloured so far is to be drawn anew, coloured or plain.
    ++m_generation;
    showMatchingBraces();
    m_editor->viewport()->update();
}

void StatementColours::onContentsChange(int position, int /*removed*/, int added)
{
    if (m_colouring)
        return;
    QTextDocument *doc = m_editor->document();
    QTextBlock block = doc->findBlock(position);
    const QTextBlock last = doc->findBlock(position + added);
    for (int visited = 0; block.isValid(); block = block.next(), ++visited) {
        if (visited == LinesVisitedAtMost) {
            ++m_generation;
            return;
        }
        block.setUserState(Uncoloured);
        if (block == last)
            break;
    }
}

bool StatementColours::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched == m_editor->viewport())
        colourVisibleLines();
    return QSyntaxHighlighter::eventFilter(watched, event);
}

void StatementColours::colourVisibleLines()
{
    const int height = m_editor->viewport()->height();
    QTextBlock block = m_editor->cursorForPosition(QPoint(0, 0)).block();
    // Begins at the line above, which may be drawn in part.
    if (block.previous().isValid())
        block = block.previous();
    // Down the lines by their heights: asking the editor where each line is
    // would walk from the top of the view for every one.
    qreal y = m_editor->cursorRect(QTextCursor(block)).top();
    const QAbstractTextDocumentLayout *layout = m_editor->document()->documentLayout();
    m_colouring = true;
    // Colours are no change of the text: nobody watching the document (the
    // modified indicator, the byte count, the checks) hears of them.
    const QSignalBlocker quiet(m_editor->document());
    for (; block.isValid() && y <= height; block = block.next()) {
        if (block.isVisible() && block.userState() != m_generation) {
            m_asked = block.blockNumber();
            rehighlightBlock(block);
        }
        y += layout->blockBoundingRect(block).height();
    }
    m_colouring = false;
}

void StatementColours::highlightBlock(const QString &text)
{
    // Called by Qt only for the whole-document pass of attaching: nothing to
    // do then. Every other call is ours, for a line about to be drawn (and
    // the one after it, which Qt visits when a line's state changes: that
    // one is coloured too, but keeps its state).
    if (!m_colouring)
        return;
    const bool asked = currentBlock().blockNumber() == m_asked;
    if (m_shown)
        for (const StatementReading::Span &s : StatementReading::spans(text))
            setFormat(s.start, s.length, formatOf(s.kind));
    if (asked) {
        ++m_linesColoured;
        setCurrentBlockState(m_generation);
    }
}

void StatementColours::showMatchingBraces()
{
    QList<QTextEdit::ExtraSelection> selections;
    const QTextCursor caret = m_editor->textCursor();
    if (m_shown && !caret.hasSelection()) {
        const QTextBlock block = caret.block();
        const QString text = block.text();
        const int column = caret.positionInBlock();
        // The brace after the caret first, then the one before it.
        for (int at : {column, column - 1}) {
            if (at < 0 || at >= text.size() || (text[at] != QLatin1Char('{') && text[at] != QLatin1Char('}')))
                continue;
            const auto partner = StatementReading::matchingBrace(BlockLines(m_editor->document()), block.blockNumber(), at);
            if (!partner)
                continue;
            const QTextBlock other = m_editor->document()->findBlockByNumber(int(partner->line));
            for (const auto &[inBlock, where] : {std::pair{block, at}, std::pair{other, partner->column}}) {
                QTextEdit::ExtraSelection s;
                s.cursor = QTextCursor(inBlock);
                s.cursor.setPosition(inBlock.position() + where);
                s.cursor.setPosition(inBlock.position() + where + 1, QTextCursor::KeepAnchor);
                s.format.setBackground(braceMatchBackground());
                selections << s;
            }
            break;
        }
    }
    m_editor->setExtraSelections(selections);
}
