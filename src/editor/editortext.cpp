#include "editortext.h"

#include "documents/backgrounddecoder.h"
#include "documents/messages.h"
#include "editor/filedrops.h"
#include "editor/largefilearrival.h"
#include "editor/linechanges.h"
#include "editor/linelimit.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

// The editor control: its text put in and read out, and the events through which the author's text reaches
// it.

EditorText::EditorText(QWidget *parent)
    : QPlainTextEdit(parent), m_filters(this, [this](QInputMethodEvent *commit) { inputMethodEvent(commit); })
{
    setObjectName(QStringLiteral("Text1"));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(document(), &QTextDocument::contentsChange, this, &EditorText::onContentsChange);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_composingOnly) {
            tellEdited();
            emit documentChanged();
        }
    });
    // After the change handling above, which settles the lines' kept bytes.
    connect(new LineChanges(document(), this), &LineChanges::linesReplaced, this, &EditorText::copyLines);
}

EditorText::~EditorText() = default;

QString EditorText::documentText() const
{
    if (m_waiting)
        return LineFile::parse(*m_waiting).text;
    const_cast<EditorText *>(this)->finishArrival();
    QString text;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (b != document()->begin())
            text += QStringLiteral("\r\n");
        text += b.text();
    }
    return text;
}

void EditorText::setDocumentText(const QString &text)
{
    m_waiting.reset();
    dropArrival();
    replaceAll([&](QTextCursor &c) { c.insertText(text); }, nullptr);
    // The text as the document split it into lines.
    m_copy.setText(document()->toRawText());
}

LineFile::Content EditorText::setDocumentBytes(const QByteArray &bytes)
{
    m_waiting.reset();
    dropArrival();
    if (isVisible() && m_sized && bytes.size() >= ArrivesInPiecesFrom) {
        // Asks for the figures: the arrival gives them here when it ends.
        // Another text may have taken its place meanwhile: there are none then.
        m_arrived = LineFile::Content{};
        arriveInPieces(bytes);
        return std::exchange(m_arrived, std::nullopt).value_or(LineFile::Content{});
    }
    // Pieces of about a megabyte: small next to the file, large next to
    // what one insertion costs.
    BackgroundDecoder decoder(bytes, 1 << 20);
    LineFile::Content figures;
    replaceAll(
        [&](QTextCursor &c) {
            while (const std::optional<QString> piece = decoder.take())
                c.insertText(*piece);
            figures = decoder.finish();
        },
        &figures);
    m_copy.setBytes(bytes, figures.lineCount);
    return figures;
}

void EditorText::setDocumentBytesBeforeShow(const QByteArray &bytes)
{
    if (m_sized) {
        setDocumentBytes(bytes);
        return;
    }
    m_waiting = bytes;
}

void EditorText::putWaitingContent(bool inPieces)
{
    QByteArray bytes = std::move(*m_waiting);
    m_waiting.reset();
    if (inPieces && bytes.size() >= ArrivesInPiecesFrom) {
        arriveInPieces(std::move(bytes));
        return;
    }
    // The text has been the editor's since it was set; putting it into the
    // document is no edit.
    {
        const QSignalBlocker quiet(this);
        setDocumentBytes(bytes);
    }
    emit arrived();
}

void EditorText::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    m_sized = true;
    if (!m_waiting)
        return;
    if (m_waiting->size() < ArrivesInPiecesFrom) {
        putWaitingContent(false);
        return;
    }
    // Once the window is up, so that its first lines can be painted while
    // the rest goes in.
    QTimer::singleShot(0, this, [this] {
        if (m_waiting)
            putWaitingContent(true);
    });
}

// The first piece replaces the text as a load does; the arrival puts the
// others in between paints (largefilearrival.h).
void EditorText::arriveInPieces(QByteArray bytes)
{
    m_arrival = std::make_unique<LargeFileArrival>(std::move(bytes), this, [this](QStringView piece) {
        // Before Qt lays it out: a line too long to wrap is shown unwrapped.
        if (LineFile::longestLineLength(piece) > LongestWrappedLine)
            wrapLines(false);
    });
    {
        const QSignalBlocker quiet(this);
        replaceAll([this](QTextCursor &c) { m_arrival->putFirstPiece(c); }, nullptr);
    }
    if (LargeFileArrival::putRestBetweenPaints(m_arrival))
        completeArrival();
}

void EditorText::finishArrival()
{
    if (!m_arrival)
        return;
    m_arrival->putRest();
    completeArrival();
}

void EditorText::completeArrival()
{
    const LineFile::Content figures = m_arrival->finish();
    const QByteArray bytes = m_arrival->bytes();
    dropArrival();
    // Each line's byte count and kept bytes, now that every line is in.
    takeFiguresOf(figures);
    m_copy.setBytes(bytes, figures.lineCount);
    if (m_arrived)
        m_arrived = figures;
    emit arrived();
}

void EditorText::dropArrival()
{
    // The busy cursor goes with it.
    m_arrival.reset();
}

void EditorText::replaceAll(const std::function<void(QTextCursor &)> &insert,
                            const LineFile::Content *figures)
{
    QTextDocument *doc = document();
    // The bytes of the document being replaced belong to no line of the new one.
    m_lineBytes.beginReplacing();
    // As the document's own setPlainText() does, but with the text coming in
    // pieces (QPlainTextEdit's would also go over the whole text once more to
    // give every character the current format, which a plain document never
    // changes): no undo, one change notice at the end.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    {
        QTextCursor cursor(doc);
        cursor.beginEditBlock();
        doc->clear();
        wrapLines(true);
        // The figures are complete when the edit block ends and the document
        // announces the change.
        m_filling = figures;
        insert(cursor);
        cursor.endEditBlock();
        m_filling = nullptr;
    }
    doc->setUndoRedoEnabled(undo);
    m_lineBytes.endReplacing();
    // As a new document: the cursor at its start and its first line at the top.
    setTextCursor(QTextCursor(doc));
    verticalScrollBar()->setValue(0);
}

// A read file comes with each line's byte count and kept bytes, so its lines
// are counted without reading their text back from the blocks.
void EditorText::takeFiguresOf(const LineFile::Content &content)
{
    const QList<int> &extras = content.extraBytes;
    const QList<LineFile::KeptLine> &kept = content.kept;
    qsizetype number = 0;
    qsizetype nextKept = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next(), ++number) {
        unwrapIfTooLong(b);
        const int extra = number < extras.size() ? extras[number] : 0;
        const bool keeps = nextKept < kept.size() && kept[nextKept].line == number;
        if (extra == 0 && !keeps)
            continue;
        m_lineBytes.setFigures(b, extra, keeps ? &kept[nextKept++].bytes : nullptr);
    }
}

qint64 EditorText::byteCount() const
{
    if (m_waiting)
        return LineFile::byteCount(*m_waiting);
    if (m_arrival)
        return m_arrival->byteCount();
    // Every character counts one unit, a block separator stands for CR LF
    // (two bytes), and the per-line extras add the second byte of each
    // double-byte character.
    const QTextDocument *doc = document();
    return qint64(doc->characterCount() - 1) + (doc->blockCount() - 1) + m_lineBytes.extraBytes();
}

bool EditorText::encodeDocument(QByteArray &out, LineFile::Problem *problem) const
{
    // Saving a window never shown: the waiting text goes in first, as the
    // lines and their kept bytes live in the document. The text itself is
    // the same, so this changes nothing anyone can see.
    if (m_waiting)
        const_cast<EditorText *>(this)->putWaitingContent(false);
    const_cast<EditorText *>(this)->finishArrival();
    // A save reads the document itself, not the copy the journal takes.
    return LineBytes::encode(document(), out, problem);
}

EditorText::Snapshot EditorText::snapshot() const
{
    if (m_waiting)
        const_cast<EditorText *>(this)->putWaitingContent(false);
    const_cast<EditorText *>(this)->finishArrival();
    return {m_copy};
}

void EditorText::copyLines(qsizetype first, qsizetype oldLast, qsizetype newLast)
{
    // A whole text put in is taken as it came once it is in.
    if (m_lineBytes.isReplacing() || m_arrival)
        return;
    const auto linesOf = [this](qsizetype from, qsizetype to) {
        QList<DocumentCopy::Line> lines;
        lines.reserve(to - from + 1);
        QTextBlock b = document()->findBlockByNumber(int(from));
        for (qsizetype n = from; n <= to && b.isValid(); ++n, b = b.next()) {
            const QByteArray *kept = keptBytes(b);
            lines.append({b.text(), kept ? *kept : QByteArray()});
        }
        return lines;
    };
    m_copy.replace(first, oldLast - first + 1, linesOf(first, newLast));
    // A change that does not add up (never seen): every line copied anew.
    const qsizetype count = document()->blockCount();
    if (m_copy.lineCount() != count) {
        m_copy = DocumentCopy();
        m_copy.replace(0, 1, linesOf(0, count - 1));
    }
}

void EditorText::wrapLines(bool wrap)
{
    if ((lineWrapMode() == WidgetWidth) == wrap)
        return;
    setLineWrapMode(wrap ? WidgetWidth : NoWrap);
    setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

// Called as the document announces a change, before Qt lays the changed
// lines out.
void EditorText::unwrapIfTooLong(const QTextBlock &block)
{
    if (block.length() - 1 > LongestWrappedLine)
        wrapLines(false);
}

void EditorText::updateBlock(const QTextBlock &block)
{
    unwrapIfTooLong(block);
    m_lineBytes.recount(block);
}

void EditorText::onContentsChange(int position, int /*charsRemoved*/, int charsAdded)
{
    // A file going in piece by piece: its lines are counted once all are in.
    if (m_arrival)
        return;
    // Before the document announces the change to anyone else (the byte
    // count in the status bar reads the total then).
    if (m_filling) {
        takeFiguresOf(*m_filling);
        return;
    }
    QTextDocument *doc = document();
    m_lineBytes.keepWithTheirText(doc, position, charsAdded);
    QTextBlock b = doc->findBlock(position);
    const QTextBlock last = doc->findBlock(position + charsAdded);
    while (b.isValid()) {
        updateBlock(b);
        if (b == last)
            break;
        b = b.next();
    }
}

QVariant EditorText::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Qt would still answer "enabled" with the attribute off.
    if (query == Qt::ImEnabled)
        return m_filters.inputMethodOn();
    return QPlainTextEdit::inputMethodQuery(query);
}

void EditorText::inputMethodEvent(QInputMethodEvent *event)
{
    finishArrival();
    QString commit = event->commitString();
    QString preedit = event->preeditString();
    // The text being composed only changes what is shown, unless it
    // replaces a selection as it starts (Qt removes the selection whenever
    // the composition changes).
    const bool changesComposition = preedit != composingText();
    m_composingOnly = commit.isEmpty() && event->replacementLength() == 0
                      && !(changesComposition && textCursor().hasSelection());
    // Committed text passes the lower-case filter as typed keys do; the
    // composition shows what will arrive.
    if (m_filters.lowerCapitals(commit) | m_filters.lowerCapitals(preedit)) {
        QInputMethodEvent filtered(preedit, event->attributes());
        filtered.setCommitString(commit, event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&filtered);
        event->setAccepted(filtered.isAccepted());
    } else {
        QPlainTextEdit::inputMethodEvent(event);
    }
    m_composingOnly = false;
}

void EditorText::mousePressEvent(QMouseEvent *event)
{
    m_filters.switchInputMethod();
    QPlainTextEdit::mousePressEvent(event);
}

void EditorText::keyPressEvent(QKeyEvent *event)
{
    finishArrival();
    m_filters.switchInputMethod();
    if (refusesKey(event)) {
        event->accept();
        return;
    }
    // Shift+Enter would insert a line separator inside the line; a shortcut
    // file knows only real line breaks.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & Qt::ShiftModifier)) {
        textCursor().insertBlock();
        ensureCursorVisible();
        return;
    }
    QString text = event->text();
    if (m_filters.lowerCapitals(text)) {
        QKeyEvent filtered(event->type(), event->key(), event->modifiers(), text, event->isAutoRepeat(),
                           event->count());
        QPlainTextEdit::keyPressEvent(&filtered);
        event->setAccepted(filtered.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

QList<FilePath> EditorText::localFiles(const QMimeData *data)
{
    return FileDrops::localFiles(data);
}

void EditorText::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void EditorText::dragMoveEvent(QDragMoveEvent *event)
{
    FileDrops::answerDrag(event);
}

void EditorText::dropEvent(QDropEvent *event)
{
    const QList<FilePath> paths = FileDrops::takeDrop(event);
    if (!paths.isEmpty())
        QTimer::singleShot(0, this, [this, paths] { emit filesDropped(paths); });
}

const QByteArray *EditorText::keptBytes(const QTextBlock &block) const
{
    return LineBytes::keptBytes(block);
}

QRectF EditorText::lineRect(const QTextBlock &block) const
{
    return blockBoundingGeometry(block).translated(contentOffset());
}

void EditorText::paintEvent(QPaintEvent *event)
{
    QPlainTextEdit::paintEvent(event);
    if (m_overpainters.empty())
        return;
    const int bottom = viewport()->height();
    QList<QTextBlock> inView;
    for (QTextBlock b = firstVisibleBlock(); b.isValid(); b = b.next()) {
        const QRectF r = lineRect(b);
        if (r.top() > bottom)
            break;
        if (b.isVisible())
            inView.append(b);
    }
    QPainter painter(viewport());
    for (const Overpainter &paint : m_overpainters)
        paint(painter, inView);
}

void EditorText::contextMenuEvent(QContextMenuEvent *event)
{
    // As the standard editor opens it, with what others add.
    QMenu *menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menuPoint = event->pos();
    emit contextMenuOpening(menu);
    menu->popup(event->globalPos());
}

// ---- the line-limit doors ------------------------------------------------------

std::optional<LineFile::LongLine> EditorText::longLineAfter(const QTextCursor &selection, QStringView text) const
{
    return LineLimit::longLineAfter(document(), selection, text);
}

bool EditorText::refuseLongLine(const QTextCursor &selection, QStringView text)
{
    const auto line = longLineAfter(selection, text);
    if (line)
        refuseLongLine(*line);
    return line.has_value();
}

void EditorText::refuseLongLine(const LineFile::LongLine &line)
{
    emit refused(Messages::lineTooLong(line.line, line.bytes));
}

void EditorText::insertFromMimeData(const QMimeData *source)
{
    finishArrival();
    // A paste (the author's, or a builder's delivery) that would make a line
    // longer than a file may hold is refused whole.
    if (source && source->hasText() && refuseLongLine(textCursor(), source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

// A typed character, or a deletion that joins two lines.
bool EditorText::refusesKey(QKeyEvent *event)
{
    const auto edit = LineLimit::editOfKey(*event, textCursor());
    return edit && refuseLongLine(edit->selection, edit->text);
}
