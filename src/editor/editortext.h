#pragma once

#include "documents/linefile.h"
#include "editor/documentcopy.h"
#include "editor/documenttext.h"
#include "editor/inputfilters.h"
#include "editor/linebytes.h"
#include "platform/filepath.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <functional>
#include <memory>
#include <optional>

class LargeFileArrival;
class QMimeData;

// The editor control Text1: the document's text in and out, and the ways text reaches it.

// The document editor (Text1). Its text is its blocks joined by CR LF; a
// lone LF read from a file stays inside its line as U+2028. It keeps the
// byte count in the code page up to date block by block, so a key press
// costs work in proportion to its line, not to the document, and it keeps
// the original bytes of lines that could not be re-encoded to the same bytes.
class EditorText : public QPlainTextEdit, public DocumentText
{
    Q_OBJECT
public:
    explicit EditorText(QWidget *parent = nullptr);
    ~EditorText() override;

    // Lines longer than this are not wrapped: Qt lays a wrapped line out anew
    // for every change in time that grows much faster than its length (one of
    // 100,000 characters takes seconds for each key). A document holding such
    // a line is shown unwrapped, with a horizontal scroll bar, until its
    // whole text is replaced.
    static constexpr int LongestWrappedLine = 20000;

    // Lines joined by CR LF, read through the blocks (toPlainText() would turn
    // U+2028 into LF).
    QString documentText() const;

    // Replaces the whole text (one change, as a load does).
    void setDocumentText(const QString &text) override;
    // Puts a read file in, decoding its bytes on a second thread while the
    // document takes the text in piece by piece. Gives back the figures of
    // its lines (the text itself is in the document). In an editor in view,
    // a large file's first lines are painted while the rest goes in, as at
    // start-up; the call returns once the whole text is in.
    LineFile::Content setDocumentBytes(const QByteArray &bytes) override;
    // The same for an editor that has not been shown yet: the text goes into
    // the document once the editor has its first size, since Qt gives every
    // line a layout object of its own when the width of a filled document
    // changes. Until then the editor's own functions answer for the waiting
    // text, and putting it in later is no change to anyone watching.
    void setDocumentBytesBeforeShow(const QByteArray &bytes) override;

    // Bytes the text takes in the code page, each line break counted 2.
    qint64 byteCount() const;

    // The file's bytes: every line followed by CR LF. When a line cannot be
    // saved: false, with the reason (when asked for): its line, place and
    // character, or that it would read back as another text.
    bool encodeDocument(QByteArray &out, LineFile::Problem *problem) const override;
    // The lines and their kept bytes, taken on the GUI thread (the text
    // document lives there) in time that does not grow with the document:
    // the editor keeps a copy that each edit brings up to date for the lines
    // it changed. The encoding, the slow part, runs on another thread.
    Snapshot snapshot() const override;
    // A file given before the editor was shown that is not in the document yet.
    bool hasWaitingContent() const { return m_waiting.has_value(); }
    // A large file given before the editor was shown goes in piece by piece
    // once the editor has its size: its first lines show at once and the
    // window is painted between the pieces, while the author's keys and
    // clicks wait until the whole text is in (none is lost). Whatever needs
    // the whole text (its bytes, a save, a replacement) puts the rest in
    // first.
    static constexpr qsizetype ArrivesInPiecesFrom = qsizetype(4) << 20;
    bool isArriving() const { return m_arrival != nullptr; }

    // The two input filters: capitals A to Z are lowered unless uppercase
    // input is allowed, in typed keys and in what an input method commits
    // alike, and each key or click switches the input method off unless
    // Japanese input is allowed. Allowing or forbidding Japanese input takes
    // effect at once: keys an input method takes never reach the key
    // handler. Forbidding it commits what is being composed.
    void setUppercaseInput(bool allowed) { m_filters.setUppercaseInput(allowed); }
    void setJapaneseInput(bool allowed) { m_filters.setJapaneseInput(allowed); }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // The text an input method is composing at the caret: shown, but no
    // part of the document until committed.
    QString composingText() const { return m_filters.composingText(); }
    // Puts what is being composed into the text as committed, before
    // anything else arrives at the caret.
    void commitComposition() { m_filters.commitComposition(); }

    // The local files a drag carries, in its order; empty when it carries
    // anything else (text, a remote address, a mix), which the editor refuses.
    static QList<FilePath> localFiles(const class QMimeData *data);

    // No edit makes a line longer than a file may hold (the limit that
    // opening a file keeps, LineFile::LongestLineBytes; linelimit.h): the
    // line, counted from 1, that replacing the selection with text would
    // make too long.
    std::optional<LineFile::LongLine> longLineAfter(const QTextCursor &selection, QStringView text) const;
    // True, after telling why (refused()), when that edit must not be made.
    bool refuseLongLine(const QTextCursor &selection, QStringView text);
    void refuseLongLine(const LineFile::LongLine &line);

    // The bytes a line was read with, while its text is still theirs (the
    // save writes those); null otherwise.
    const QByteArray *keptBytes(const QTextBlock &block) const;

    // Where a line stands in the viewport, as the text is painted.
    QRectF lineRect(const QTextBlock &block) const;
    // Drawing over the text, after it is painted: the painter is the
    // viewport's, and the lines are those in view, top to bottom.
    using Overpainter = std::function<void(class QPainter &, const QList<QTextBlock> &)>;
    void addOverpainter(Overpainter overpainter) { m_overpainters.push_back(std::move(overpainter)); }
    // What the line-number margin (linenumbermargin.h) reads to draw the
    // numbers beside the lines, and the room it takes at the left.
    using QPlainTextEdit::blockBoundingGeometry;
    using QPlainTextEdit::blockBoundingRect;
    using QPlainTextEdit::contentOffset;
    using QPlainTextEdit::firstVisibleBlock;
    void setLeftMargin(int width) { setViewportMargins(width, 0, 0, 0); }
    // Where in the viewport the context menu opening now was asked for.
    QPoint contextMenuPoint() const { return m_menuPoint; }

signals:
    // Local files were dropped onto the editor. Sent after the drop has
    // been answered, so that whatever the drop leads to (questions, the
    // chooser) does not hold up the program the files were dragged from.
    void filesDropped(const QList<FilePath> &paths);
    // The standard context menu is about to open: entries may be added.
    // contextMenuPoint() says where in the viewport it was asked for.
    void contextMenuOpening(class QMenu *menu);
    // The text changed: every edit, paste, undo and replacement, but not
    // the text an input method is composing, which changes nothing until
    // committed (textChanged() is sent for that too).
    void documentChanged();
    // An edit was refused; the message says why.
    void refused(const QString &message);
    // A file that waited for the window, or arrived in pieces, is in whole.
    void arrived();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void onContentsChange(int position, int charsRemoved, int charsAdded);
    void copyLines(qsizetype first, qsizetype oldLast, qsizetype newLast);
    bool refusesKey(QKeyEvent *event);
    void updateBlock(const class QTextBlock &block);
    void replaceAll(const std::function<void(class QTextCursor &)> &insert,
                    const LineFile::Content *figures);
    void takeFiguresOf(const LineFile::Content &content);
    void putWaitingContent(bool inPieces);
    void arriveInPieces(QByteArray bytes);
    void finishArrival();
    void completeArrival();
    void dropArrival();
    void wrapLines(bool wrap);
    void unwrapIfTooLong(const class QTextBlock &block);

    InputFilters m_filters;
    bool m_composingOnly = false;  // an input-method event that only composes is being handled

    LineBytes m_lineBytes;
    const LineFile::Content *m_filling = nullptr;  // the read file being put in
    std::optional<QByteArray> m_waiting;            // a read file waiting for the first size
    std::optional<LineFile::Content> m_arrived;     // asked for: the figures of the file arriving in pieces
    std::unique_ptr<LargeFileArrival> m_arrival;    // a large read file going in piece by piece
    bool m_sized = false;
    std::vector<Overpainter> m_overpainters;
    DocumentCopy m_copy;  // what snapshot() gives
    QPoint m_menuPoint;
};
