#pragma once

#include "documents/linefile.h"

#include <QByteArray>
#include <memory>

class QTextBlock;
class QTextDocument;

// Each line's bytes in the code page: what it adds to the document's byte count, the bytes it was read with,
// and what a save writes for it.

// The lines of one text document, each with what it adds to its length when
// counted in the code page (the second byte of each double-byte character)
// and, where they must be kept, the bytes it was read with. An edit can leave
// a line's original bytes on a block that no longer holds its text (Enter at
// the start of a line keeps them on the emptied first part) or delete them
// with their block (a join, a deleted line); undo and redo bring the text
// back in a new or changed block. Such bytes come loose, keyed by the text
// they decode to, and go back to a changed block that holds exactly that text.
class LineBytes
{
public:
    LineBytes();

    // What the lines add to their characters, all together.
    qint64 extraBytes() const;

    // The bytes a line was read with, while its text is still theirs; null
    // otherwise.
    static const QByteArray *keptBytes(const QTextBlock &block);
    // The file's bytes: every line, its kept bytes or its text in the code
    // page, followed by CR LF. When a line cannot be saved: false, with the
    // reason (when asked for), its line counted from 1.
    static bool encode(const QTextDocument *document, QByteArray &out, LineFile::Problem *problem);

    // A read file's figures for one of its lines; kept may be null.
    void setFigures(const QTextBlock &block, int extra, const QByteArray *kept);
    // A changed line counted anew.
    void recount(const QTextBlock &block);
    // After an edit that put charsAdded characters in at position: bytes
    // that no longer match their block come loose, and a line the author
    // made or changed takes loose bytes of exactly its text.
    void keepWithTheirText(const QTextDocument *document, int position, int charsAdded);

    // While the whole text is replaced: the bytes of the old text belong to
    // no line of the new one.
    void beginReplacing();
    void endReplacing();
    bool isReplacing() const;

private:
    std::shared_ptr<struct LineShared> m_shared;
};
