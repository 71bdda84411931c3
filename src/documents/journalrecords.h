#pragma once

#include "documents/fileidentity.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <optional>

// The records a recovery journal appends after its whole text, one per
// write: the edits since the write before (a place, the bytes removed there
// and the bytes put in, in the journal's encoding) and the document's state
// after them, closed by a checksum, so that a record cut short by a crash or
// damaged on the disk is known and never replayed.
namespace JournalRecords {

struct Edit {
    qint64 at = 0;       // byte offset in the content as the edits before left it
    qint64 removed = 0;  // bytes removed there
    QByteArray inserted;
    bool operator==(const Edit &) const = default;
};

// What the journal's head says, as it stands after the record's edits.
struct State {
    QDateTime lastEdit;  // UTC
    bool commandMode = false;
    FileIdentity file;
    qint64 length = 0;        // the content's bytes
    qint64 longestLine = -1;  // the bytes of its longest line
    bool operator==(const State &) const = default;
};

struct Record {
    State state;
    QList<Edit> edits;
    bool operator==(const Record &) const = default;
};

QByteArray encode(const Record &record);
// The record at the start of bytes, and in *size the bytes it takes; none
// when it is cut short or does not match its checksum.
std::optional<Record> decode(QByteArrayView bytes, qsizetype *size);

// Replays records on a content: edit by edit, moving a gap through it, so
// that many small edits near each other cost what they change.
class Replay
{
public:
    explicit Replay(QByteArray content);
    // False, and nothing applied, when an edit does not fit the content or
    // the record's length is not what its edits leave.
    bool apply(const Record &record);
    qint64 size() const { return m_bytes.size() - (m_gapEnd - m_gapStart); }
    QByteArray take();

private:
    bool fits(const Record &record) const;
    void moveGap(qint64 to);
    QByteArray m_bytes;
    qint64 m_gapStart = 0;
    qint64 m_gapEnd = 0;
};

// The "file=" value of a head or a record, and back (false when it is not one).
QByteArray fileValue(const FileIdentity &file);
bool parseFileValue(QByteArrayView value, FileIdentity &file);

// CRC-32 (the polynomial of zip and PNG).
quint32 checksum(QByteArrayView bytes);

}  // namespace JournalRecords
