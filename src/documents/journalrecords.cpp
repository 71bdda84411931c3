// A journal's appended records: written, read back and checked, and
// replayed on the content they follow.
#include "journalrecords.h"

#include <array>
#include <cstring>

namespace JournalRecords {

namespace {

// Builds the reflected CRC-32 table at compile time: each entry is its byte shifted through eight
// rounds, xored with the polynomial whenever a 1 bit drops out.
constexpr std::array<quint32, 256> crcTable()
{
    std::array<quint32, 256> t{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}
constexpr std::array<quint32, 256> CrcTable = crcTable();

// A record: "@<body bytes> <checksum of the body>\n" and the body, which is
// its state as lines of a head, an empty line, then each edit as
// "<at> <removed> <inserted bytes>\n" followed by the inserted bytes.
constexpr char Mark = '@';
// A frame's first line is short; a longer one is no record.
constexpr qsizetype MostFrameBytes = 40;

bool toNumber(QByteArrayView text, qint64 &n)
{
    bool ok = false;
    n = text.toLongLong(&ok);
    return ok && n >= 0;
}

}  // namespace

// Starts from all ones, folds in each byte through the table, and inverts the result, as CRC-32
// does; the check string "123456789" gives cbf43926.
quint32 checksum(QByteArrayView bytes)
{
    quint32 c = 0xffffffffu;
    for (const char ch : bytes)
        c = CrcTable[(c ^ quint8(ch)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// Six fields split by single spaces, in the order parseFileValue reads them back; the hash is
// written as hex, so the value never holds a space or a line end.
QByteArray fileValue(const FileIdentity &f)
{
    return QByteArray::number(f.size) + ' ' + QByteArray::number(f.modifiedNs) + ' '
           + QByteArray::number(f.statusChangedNs) + ' ' + QByteArray::number(f.inode) + ' '
           + QByteArray::number(f.device) + ' ' + f.hash.toHex();
}

bool parseFileValue(QByteArrayView value, FileIdentity &f)
{
    const QList<QByteArray> parts = value.toByteArray().split(' ');
    // All five numbers are checked before any is stored, so a value that fails leaves f as it was.
    bool ok = parts.size() == 6;
    // Size and times are signed; inode and device numbers are not.
    for (int i = 0; ok && i < 3; ++i)
        parts[i].toLongLong(&ok);
    for (int i = 3; ok && i < 5; ++i)
        parts[i].toULongLong(&ok);
    if (!ok)
        return false;
    f.size = parts[0].toLongLong();
    f.modifiedNs = parts[1].toLongLong();
    f.statusChangedNs = parts[2].toLongLong();
    f.inode = parts[3].toULongLong();
    f.device = parts[4].toULongLong();
    f.hash = QByteArray::fromHex(parts[5]);
    return true;
}

// The head's lines are all non-empty key=value lines, so the first empty line, which is always
// written even with no edits, is where decode finds the head's end. Each edit states its inserted
// size, so inserted bytes may hold line ends.
QByteArray encode(const Record &r)
{
    QByteArray body;
    body += "edited=" + r.state.lastEdit.toUTC().toString(Qt::ISODateWithMs).toUtf8() + '\n';
    body += "command=" + QByteArray(r.state.commandMode ? "1" : "0") + '\n';
    body += "length=" + QByteArray::number(r.state.length) + '\n';
    body += "longest=" + QByteArray::number(r.state.longestLine) + '\n';
    if (r.state.file.isKnown())
        body += "file=" + fileValue(r.state.file) + '\n';
    body += '\n';
    for (const Edit &e : r.edits) {
        body += QByteArray::number(e.at) + ' ' + QByteArray::number(e.removed) + ' '
                + QByteArray::number(e.inserted.size()) + '\n';
        body += e.inserted;
    }
    // The frame is "@", the body's length, then the checksum as eight zero-padded hex digits: a
    // 120-byte body with sum 0x1a2b gives "@120 00001a2b". That is well within MostFrameBytes.
    return Mark + QByteArray::number(body.size()) + ' ' + QByteArray::number(checksum(body), 16).rightJustified(8, '0')
           + '\n' + body;
}

std::optional<Record> decode(QByteArrayView bytes, qsizetype *size)
{
    if (bytes.isEmpty() || bytes.front() != Mark)
        return std::nullopt;
    const qsizetype lineEnd = bytes.first(std::min(bytes.size(), MostFrameBytes)).indexOf('\n');
    if (lineEnd < 0)
        return std::nullopt;
    const QList<QByteArray> frame = bytes.sliced(1, lineEnd - 1).toByteArray().split(' ');
    qint64 bodyBytes = 0;
    bool ok = false;
    if (frame.size() != 2 || !toNumber(frame[0], bodyBytes) || frame[1].size() != 8)
        return std::nullopt;
    const quint32 sum = frame[1].toUInt(&ok, 16);
    // A body longer than the bytes left after the frame line was cut short.
    if (!ok || bodyBytes > bytes.size() - lineEnd - 1)
        return std::nullopt;
    const QByteArrayView body = bytes.sliced(lineEnd + 1, bodyBytes);
    if (checksum(body) != sum)
        return std::nullopt;

    Record r;
    // Unknown head keys are skipped below; "edited" and "length" must be present and valid, and
    // "longest" and "file" must parse when present.
    const qsizetype headEnd = body.indexOf("\n\n");
    if (headEnd < 0)
        return std::nullopt;
    bool hasTime = false, hasLength = false;
    for (const QByteArray &line : body.first(headEnd).toByteArray().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            return std::nullopt;
        const QByteArrayView key = QByteArrayView(line).first(eq), value = QByteArrayView(line).sliced(eq + 1);
        if (key == "edited") {
            r.state.lastEdit = QDateTime::fromString(QString::fromUtf8(value), Qt::ISODateWithMs);
            hasTime = r.state.lastEdit.isValid();
        } else if (key == "command") {
            r.state.commandMode = value == "1";
        } else if (key == "length") {
            hasLength = toNumber(value, r.state.length);
        } else if (key == "longest") {
            if (!toNumber(value, r.state.longestLine))
                return std::nullopt;
        } else if (key == "file") {
            if (!parseFileValue(value, r.state.file))
                return std::nullopt;
        }
    }
    if (!hasTime || !hasLength)
        return std::nullopt;
    // Edits run exactly to the body's end. A record with no edits starts this loop at body.size().
    for (qsizetype at = headEnd + 2; at < body.size();) {
        const qsizetype end = body.indexOf('\n', at);
        if (end < 0)
            return std::nullopt;
        const QList<QByteArray> numbers = body.sliced(at, end - at).toByteArray().split(' ');
        Edit e;
        qint64 inserted = 0;
        if (numbers.size() != 3 || !toNumber(numbers[0], e.at) || !toNumber(numbers[1], e.removed)
            || !toNumber(numbers[2], inserted) || inserted > body.size() - end - 1)
            return std::nullopt;
        e.inserted = body.sliced(end + 1, inserted).toByteArray();
        r.edits.append(std::move(e));
        at = end + 1 + inserted;
    }
    // Set only when a record is returned: the frame line and the body.
    if (size)
        *size = lineEnd + 1 + bodyBytes;
    return r;
}

// The gap starts empty at the content's end.
Replay::Replay(QByteArray content) : m_bytes(std::move(content)), m_gapStart(m_bytes.size()), m_gapEnd(m_bytes.size())
{
}

// Walks the edits against the length that the edits before them leave, touching no bytes, so
// apply() changes nothing on failure. With length 10, an edit at 8 removing 3 fails, since 3 > 10
// - 8. The comparison is written so that it cannot overflow.
bool Replay::fits(const Record &record) const
{
    qint64 length = size();
    for (const Edit &e : record.edits) {
        if (e.at > length || e.removed > length - e.at)
            return false;
        length += e.inserted.size() - e.removed;
    }
    return length == record.state.length;
}

// Content offsets below m_gapStart are stored as they are; those from m_gapStart on sit past the
// gap. For a gap [10,20) moved to 4, bytes 4..9 go to 14..19 and the gap becomes [4,14).
void Replay::moveGap(qint64 to)
{
    char *data = m_bytes.data();
    if (to < m_gapStart) {
        const qint64 n = m_gapStart - to;
        std::memmove(data + m_gapEnd - n, data + to, size_t(n));
        m_gapStart -= n;
        m_gapEnd -= n;
    } else if (to > m_gapStart) {
        const qint64 n = to - m_gapStart;
        std::memmove(data + m_gapStart, data + m_gapEnd, size_t(n));
        m_gapStart += n;
        m_gapEnd += n;
    }
}

bool Replay::apply(const Record &record)
{
    if (!fits(record))
        return false;
    for (const Edit &e : record.edits) {
        moveGap(e.at);
        // With the gap at e.at, the removed bytes are the first ones after it, so widening the gap
        // drops them.
        m_gapEnd += e.removed;
        const qint64 room = m_gapEnd - m_gapStart;
        if (room < e.inserted.size()) {
            // A new gap of an eighth of the content at least, so that the
            // content is moved a few times, not for every edit.
            const qint64 grow = std::max<qint64>({e.inserted.size() - room, size() / 8, 4096});
            // The bytes after the gap move to the end of the enlarged buffer, leaving the new
            // space inside the gap.
            const qint64 tail = m_bytes.size() - m_gapEnd;
            m_bytes.resize(m_bytes.size() + grow);
            char *data = m_bytes.data();
            std::memmove(data + m_gapEnd + grow, data + m_gapEnd, size_t(tail));
            m_gapEnd += grow;
        }
        std::memcpy(m_bytes.data() + m_gapStart, e.inserted.constData(), size_t(e.inserted.size()));
        m_gapStart += e.inserted.size();
    }
    return true;
}

QByteArray Replay::take()
{
    // With the gap at the end, the content is contiguous from the start, and truncating drops the
    // gap.
    moveGap(size());
    m_bytes.truncate(m_gapStart);
    m_gapEnd = m_gapStart;
    return std::move(m_bytes);
}

}  // namespace JournalRecords
