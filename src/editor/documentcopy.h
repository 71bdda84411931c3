#pragma once

#include "documents/linefile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// A copy of the document's lines for the save and the recovery journal, cheap to take and to keep up to date.

// A copy of the document's lines that costs what was edited, not what the
// document holds: the lines as they were put in (a read file's bytes, or a
// whole text) are shared and never copied, and each edit replaces only the
// lines it changed. A copy of the copy is a few pointers, so it can be taken
// on the GUI thread at any moment and encoded on another thread, while the
// editor goes on.
//
// A line taken from a read file and never edited is written as the bytes it
// was read with: that is what a save writes for it (its kept bytes, or a
// text that encodes back to exactly those bytes).
class DocumentCopy
{
public:
    struct Line {
        QString text;
        QByteArray kept;  // null when the line has none
    };

    // One empty line, as an empty editor holds.
    DocumentCopy();

    // A read file: its lines end as LineFile ends them; lineCount is the
    // number LineFile found (0 for an empty file, which is one empty line).
    void setBytes(const QByteArray &bytes, qsizetype lineCount);
    // A whole text whose lines are separated by U+2029 (as the text
    // document's raw text is), without kept bytes.
    void setText(const QString &rawText);
    // Lines [first, first + removed) become lines.
    void replace(qsizetype first, qsizetype removed, QList<Line> lines);

    qsizetype lineCount() const { return m_count; }

    // The bytes a save writes: every line followed by CR LF. False with the
    // problem (its line counted from 1) when a line cannot be saved. Given
    // lineBytes, each line's bytes with its CR LF are appended to it.
    bool encode(QByteArray &out, LineFile::Problem *problem, std::vector<qint64> *lineBytes = nullptr) const;
    // The same for lines [first, first + count) alone.
    bool encodeLines(qsizetype first, qsizetype count, QByteArray &out, std::vector<qint64> &lineBytes) const;

    // Where this copy differs from an earlier copy of the same document:
    // lines [first, first + removed) of the earlier became lines
    // [newFirst, newFirst + added) of this one, in order. Found from the
    // lines both copies share, so it costs the pieces, not the lines. None
    // when the two share nothing (a whole text was put in since).
    struct Change {
        qsizetype first = 0;
        qsizetype removed = 0;
        qsizetype newFirst = 0;
        qsizetype added = 0;
    };
    std::optional<std::vector<Change>> changesSince(const DocumentCopy &earlier) const;
    // The lines joined with CR LF.
    QString text() const;

private:
    struct Base;
    struct Piece {
        // Lines [from, to) of the base when lines is null, else of lines.
        std::shared_ptr<const QList<Line>> lines;
        qsizetype from = 0;
        qsizetype to = 0;
        qsizetype size() const { return to - from; }
    };
    template<typename Visit>
    bool forEachLine(Visit &&visit, qsizetype first = 0, qsizetype count = -1) const;

    std::shared_ptr<const Base> m_base;
    std::vector<Piece> m_pieces;
    qsizetype m_count = 0;
};
