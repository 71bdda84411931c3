#include "editortext.h"

#include "documents/backgrounddecoder.h"
#include "documents/messages.h"
#include "editor/linechanges.h"
#include "platform/cp932.h"

#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QTextLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QMultiHash>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextCursor>
#include <QTextDocument>

// What the lines of one document share: the running total of their extra
// bytes, and original bytes that have come loose from their block. An edit
// can leave a line's original bytes on a block that no longer holds its text
// (Enter at the start of a line keeps them on the emptied first part) or
// delete them with their block (a join, a deleted line); undo and redo bring
// the text back in a new or changed block. The loose bytes, keyed by the text
// they decode to, go back to a changed block that holds exactly that text.
struct LineShared {
    qint64 extraBytes = 0;
    QMultiHash<QString, QByteArray> loose;
    bool replacing = false;  // the whole text is being replaced
};

namespace {

// Per-line state: the bytes a line adds to its length when counted in the
// code page, and the bytes it was read with when those must be kept. The
// running total is lowered, and kept bytes come loose, when Qt deletes a
// block with its data.
class LineData : public QTextBlockUserData
{
public:
    explicit LineData(std::shared_ptr<LineShared> shared) : m_shared(std::move(shared)) {}
    ~LineData() override
    {
        m_shared->extraBytes -= extra;
        if (!kept.isNull() && !m_shared->replacing)
            m_shared->loose.insert(Cp932::decode(kept), kept);
    }

    void setExtra(int value)
    {
        m_shared->extraBytes += value - extra;
        extra = value;
    }

    int extra = 0;
    QByteArray kept;

private:
    std::shared_ptr<LineShared> m_shared;
};

LineData *lineDataOf(const QTextBlock &block, const std::shared_ptr<LineShared> &shared)
{
    auto *data = static_cast<LineData *>(block.userData());
    if (!data) {
        data = new LineData(shared);
        QTextBlock(block).setUserData(data);
    }
    return data;
}

}  // namespace

EditorText::EditorText(QWidget *parent)
    : QPlainTextEdit(parent), m_shared(std::make_shared<LineShared>())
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

// A large file going in piece by piece: its bytes, decoded a few pieces
// ahead on a thread of their own, and what it counts in the status bar.
struct EditorText::Arrival {
    explicit Arrival(QByteArray file)
        : bytes(std::move(file)), byteCount(LineFile::byteCount(bytes)), decoder(bytes, 1 << 20)
    {
    }
    const QByteArray bytes;
    const qint64 byteCount;
    BackgroundDecoder decoder;  // last: it reads the bytes above
};

EditorText::~EditorText()
{
    if (m_arrival)
        QGuiApplication::restoreOverrideCursor();
}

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
    const QSignalBlocker quiet(this);
    setDocumentBytes(bytes);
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

// The first piece replaces the text as a load does; each later one goes in
// at the end after the window has had its turn to paint. Only events that
// are not the author's are handled meanwhile (painting, timers): keys and
// clicks wait, in their order, until the whole text is in.
void EditorText::arriveInPieces(QByteArray bytes)
{
    m_arrival = std::make_unique<Arrival>(std::move(bytes));
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    {
        const QSignalBlocker quiet(this);
        replaceAll(
            [this](QTextCursor &c) {
                if (const std::optional<QString> piece = m_arrival->decoder.take()) {
                    if (LineFile::longestLineLength(*piece) > LongestWrappedLine)
                        wrapLines(false);
                    c.insertText(*piece);
                }
            },
            nullptr);
    }
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Something needed the whole text meanwhile and put the rest in, or
        // another text replaced it.
        if (!m_arrival)
            return;
        if (!arriveOnePiece())
            break;
    }
    completeArrival();
}

bool EditorText::arriveOnePiece()
{
    const std::optional<QString> piece = m_arrival->decoder.take();
    if (!piece)
        return false;
    // Before Qt lays it out: a line too long to wrap is shown unwrapped.
    if (LineFile::longestLineLength(*piece) > LongestWrappedLine)
        wrapLines(false);
    QTextDocument *doc = document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    {
        // Putting the file in is no edit of the author's.
        const QSignalBlocker quiet(this);
        QTextCursor end(doc);
        end.movePosition(QTextCursor::End);
        end.insertText(*piece);
    }
    doc->setUndoRedoEnabled(undo);
    return true;
}

void EditorText::finishArrival()
{
    if (!m_arrival)
        return;
    while (arriveOnePiece()) {
    }
    completeArrival();
}

void EditorText::completeArrival()
{
    const LineFile::Content figures = m_arrival->decoder.finish();
    const QByteArray bytes = m_arrival->bytes;
    dropArrival();
    // Each line's byte count and kept bytes, now that every line is in.
    takeFiguresOf(figures);
    m_copy.setBytes(bytes, figures.lineCount);
    if (m_arrived)
        m_arrived = figures;
}

void EditorText::dropArrival()
{
    if (!m_arrival)
        return;
    m_arrival.reset();
    QGuiApplication::restoreOverrideCursor();
}

void EditorText::replaceAll(const std::function<void(QTextCursor &)> &insert,
                            const LineFile::Content *figures)
{
    QTextDocument *doc = document();
    // The bytes of the document being replaced belong to no line of the new one.
    m_shared->replacing = true;
    m_shared->loose.clear();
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
    m_shared->replacing = false;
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
        LineData *line = lineDataOf(b, m_shared);
        line->setExtra(extra);
        if (keeps)
            line->kept = kept[nextKept++].bytes;
    }
}

qint64 EditorText::byteCount() const
{
    if (m_waiting)
        return LineFile::byteCount(*m_waiting);
    if (m_arrival)
        return m_arrival->byteCount;
    // Every character counts one unit, a block separator stands for CR LF
    // (two bytes), and the per-line extras add the second byte of each
    // double-byte character.
    const QTextDocument *doc = document();
    return qint64(doc->characterCount() - 1) + (doc->blockCount() - 1) + m_shared->extraBytes;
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
    // The raw text in one piece is much quicker than each block's text: the
    // blocks are only visited for their kept bytes.
    const QTextDocument *doc = document();
    const QString text = doc->toRawText();
    out.reserve(out.size() + text.size() + 2 * doc->blockCount());
    QTextBlock b = doc->begin();
    qsizetype line = 0;
    for (const QStringView lineText : QStringView(text).tokenize(QChar(QChar::ParagraphSeparator))) {
        ++line;
        if (!LineFile::encodeLine(lineText, keptBytes(b), out, problem)) {
            if (problem)
                problem->line = line;
            return false;
        }
        out.append("\r\n");
        b = b.next();
    }
    return true;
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
    if (m_shared->replacing || m_arrival)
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
    const int extra = int(Cp932::extraBytes(block.text()));
    if (extra == 0 && !block.userData())
        return;
    lineDataOf(block, m_shared)->setExtra(extra);
}

void EditorText::keepBytesWithTheirText(int position, int charsAdded)
{
    if (m_shared->replacing)
        return;
    QTextDocument *doc = document();
    const QTextBlock first = doc->findBlock(position);
    const QTextBlock last = doc->findBlock(position + charsAdded);
    // Bytes that no longer match their block come loose first, so that a
    // line pushed down by Enter at its start finds them below.
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        auto *line = static_cast<LineData *>(b.userData());
        if (line && !line->kept.isNull() && Cp932::decode(line->kept) != b.text()) {
            m_shared->loose.insert(Cp932::decode(line->kept), line->kept);
            line->kept = QByteArray();
        }
        if (b == last)
            break;
    }
    if (m_shared->loose.isEmpty())
        return;
    // Every line read with the text of loose bytes kept bytes of its own, so
    // a block without them is one the author has made or changed.
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        const auto *line = static_cast<const LineData *>(b.userData());
        if (!line || line->kept.isNull()) {
            const auto it = m_shared->loose.constFind(b.text());
            if (it != m_shared->loose.constEnd()) {
                lineDataOf(b, m_shared)->kept = it.value();
                m_shared->loose.erase(it);
            }
        }
        if (b == last)
            break;
    }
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
    keepBytesWithTheirText(position, charsAdded);
    QTextDocument *doc = document();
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
        return m_inputMethodOn;
    return QPlainTextEdit::inputMethodQuery(query);
}

namespace {

// The lower-case filter: capitals A to Z, and only those, become small.
bool lowerCapitals(QString &text)
{
    bool lowered = false;
    for (QChar &c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            c = QChar(c.unicode() + ('a' - 'A'));
            lowered = true;
        }
    }
    return lowered;
}

}  // namespace

void EditorText::setJapaneseInput(bool allowed)
{
    m_japaneseInput = allowed;
    switchInputMethod();
}

QString EditorText::composingText() const
{
    const QTextLayout *layout = textCursor().block().layout();
    return layout ? layout->preeditAreaText() : QString();
}

void EditorText::commitComposition()
{
    if (composingText().isEmpty())
        return;
    // The input method hands over what it holds and starts afresh. Only
    // when the editor is where its text goes: it commits to the focused
    // object.
    QInputMethod *im = QGuiApplication::inputMethod();
    if (QGuiApplication::focusObject() == this) {
        im->commit();
        if (!composingText().isEmpty())
            im->reset();
    }
    // Without an input method that answers (or away from it) the editor
    // commits the text it shows itself.
    const QString rest = composingText();
    if (!rest.isEmpty()) {
        QInputMethodEvent commit;
        commit.setCommitString(rest);
        inputMethodEvent(&commit);
    }
}

void EditorText::switchInputMethod()
{
    const bool on = m_japaneseInput;
    if (on == m_inputMethodOn)
        return;
    // What is being composed stays in the text.
    if (!on)
        commitComposition();
    m_inputMethodOn = on;
    setAttribute(Qt::WA_InputMethodEnabled, on);
    if (!on)
        QGuiApplication::inputMethod()->reset();
    // The input method learns at once whether the editor takes it: while
    // it is off the keys come straight to the editor.
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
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
    if (!m_uppercaseInput && (lowerCapitals(commit) | lowerCapitals(preedit))) {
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
    switchInputMethod();
    QPlainTextEdit::mousePressEvent(event);
}

void EditorText::keyPressEvent(QKeyEvent *event)
{
    finishArrival();
    switchInputMethod();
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
    if (!m_uppercaseInput) {
        QString text = event->text();
        if (lowerCapitals(text)) {
            QKeyEvent filtered(event->type(), event->key(), event->modifiers(), text,
                               event->isAutoRepeat(), event->count());
            QPlainTextEdit::keyPressEvent(&filtered);
            event->setAccepted(filtered.isAccepted());
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

QStringList EditorText::localFiles(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    QStringList paths;
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile() || url.toLocalFile().isEmpty())
            return {};
        paths << url.toLocalFile();
    }
    return paths;
}

// The editor is a drop target for files only; dragged text is refused, not
// inserted, and so is text dragged within the editor.
void EditorText::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void EditorText::dragMoveEvent(QDragMoveEvent *event)
{
    if (!localFiles(event->mimeData()).isEmpty() && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void EditorText::dropEvent(QDropEvent *event)
{
    const QStringList paths = localFiles(event->mimeData());
    if (paths.isEmpty() || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    QTimer::singleShot(0, this, [this, paths] { emit filesDropped(paths); });
}

const QByteArray *EditorText::keptBytes(const QTextBlock &block) const
{
    const auto *line = static_cast<const LineData *>(block.userData());
    return line && !line->kept.isNull() ? &line->kept : nullptr;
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
    emit contextMenuOpening(menu);
    menu->popup(event->globalPos());
}

// ---- the longest line ---------------------------------------------------------

std::optional<LineFile::LongLine> EditorText::longLineAfter(const QTextCursor &selection, QStringView text) const
{
    const QTextDocument *doc = document();
    const int start = selection.selectionStart(), end = selection.selectionEnd();
    const QTextBlock first = doc->findBlock(start), last = doc->findBlock(end);
    if (!first.isValid() || !last.isValid())
        return std::nullopt;
    const qsizetype head = start - first.position();
    const qsizetype tail = last.position() + last.length() - 1 - end;
    // A character takes at most two bytes: nearly every edit is decided here.
    if (2 * (head + qsizetype(text.size()) + tail) <= LineFile::LongestLineBytes)
        return std::nullopt;
    const QString made = first.text().left(head) + text + last.text().right(tail);
    auto line = LineFile::firstLineLongerThan(QStringView(made));
    if (line)
        line->line += first.blockNumber();
    return line;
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
    QTextCursor c = textCursor();
    const bool backwards = event->key() == Qt::Key_Backspace || event->matches(QKeySequence::DeleteStartOfWord);
    const bool forwards = event->matches(QKeySequence::Delete) || event->matches(QKeySequence::DeleteEndOfWord)
                          || event->matches(QKeySequence::DeleteEndOfLine);
    if (backwards || forwards) {
        if (!c.hasSelection() && backwards && c.atBlockStart())
            c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        else if (!c.hasSelection() && forwards && c.atBlockEnd())
            c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        return refuseLongLine(c, {});
    }
    const QString text = event->text();
    if (text.isEmpty() || (text.front().isNull() || (text.front().category() == QChar::Other_Control && text != u"\t")))
        return false;
    return refuseLongLine(c, text);
}
