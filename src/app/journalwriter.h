#pragma once

#include "documents/recoveryjournal.h"
#include "editor/documentcopy.h"

#include <optional>
#include <vector>

// What the recovery journal's next write puts on the disk: the whole
// journal for a document's first write, then a record of the lines changed
// since the last write, found from the lines the two copies share, until
// the records outgrow the document (or a fixed size) and a whole journal
// replaces them. Knows the journal as it was last written; the disk and the
// threads are DocumentJournal's.
class JournalWriter
{
public:
    struct Write {
        bool whole = true;  // the journal written anew, else bytes appended
        QByteArray bytes;
        qint64 at = 0;      // where appended bytes go: the journal's size
    };
    // head: the document's path, last edit, mode and file as they stand.
    // The writer takes the prepared write as done; done(false) says it
    // was not.
    Write prepare(const DocumentCopy &document, const RecoveryJournal::Entry &head);
    void done(bool ok);
    // The journal is gone or no longer as written: the next write is whole.
    void forget() { m_written.reset(); }

    // The records appended after a whole journal are written anew beyond
    // this many bytes, or beyond the document's own size when that is more
    // than MinRecordBytes.
    static constexpr qint64 MostRecordBytes = qint64(16) << 20;
    static constexpr qint64 MinRecordBytes = qint64(64) << 10;

private:
    // Each line's bytes (its CR LF included) in blocks, so that a place is
    // found and a change made without a pass over every line.
    class LineSizes
    {
    public:
        void reset(const std::vector<qint64> &sizes);
        qint64 offsetOf(qsizetype line) const;
        qint64 bytesOf(qsizetype first, qsizetype count) const;
        void replace(qsizetype first, qsizetype removed, const std::vector<qint64> &added);
        qint64 total() const;
        qint64 longest() const;

    private:
        struct Block {
            std::vector<qint64> sizes;
            qint64 sum = 0;
            qint64 longest = 0;
            void recount();
        };
        // The block holding line (the last one for the line past the end),
        // and the lines before it.
        std::pair<size_t, qsizetype> find(qsizetype line) const;
        std::vector<Block> m_blocks;
    };

    struct Written {
        DocumentCopy copy;
        LineSizes lines;
        FilePath documentPath;
        qint64 fileBytes = 0;    // the journal's size
        qint64 recordBytes = 0;  // of it, the records after the whole content
    };

    Write whole(const DocumentCopy &document, const RecoveryJournal::Entry &head);
    std::optional<Write> records(const DocumentCopy &document, const RecoveryJournal::Entry &head);

    std::optional<Written> m_written;  // what the journal holds (after the prepared write)
};
