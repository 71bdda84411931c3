// The recovery journal's next write: whole, or a record of the lines
// changed since the last one.
#include "journalwriter.h"

#include "documents/journalrecords.h"
#include "documents/linefile.h"

#include <algorithm>

namespace {

// The number of lines per block. A block grown past twice this many lines is cut back into blocks
// of this size.
constexpr size_t BlockLines = 1024;

}  // namespace

// Recomputes sum and longest from scratch. It must follow every change to sizes, because total(),
// longest() and offsetOf() read only these figures.
void JournalWriter::LineSizes::Block::recount()
{
    sum = 0;
    longest = 0;
    for (const qint64 s : sizes) {
        sum += s;
        longest = std::max(longest, s);
    }
}

// The empty() clause guarantees at least one block, even for no lines. Example: 2500 sizes give
// blocks of 1024, 1024 and 452.
void JournalWriter::LineSizes::reset(const std::vector<qint64> &sizes)
{
    m_blocks.clear();
    for (size_t at = 0; at < sizes.size() || m_blocks.empty(); at += BlockLines) {
        Block b;
        b.sizes.assign(sizes.begin() + qsizetype(std::min(at, sizes.size())),
                       sizes.begin() + qsizetype(std::min(at + BlockLines, sizes.size())));
        b.recount();
        m_blocks.push_back(std::move(b));
    }
}

std::pair<size_t, qsizetype> JournalWriter::LineSizes::find(qsizetype line) const
{
    qsizetype before = 0;
    for (size_t i = 0; i + 1 < m_blocks.size(); ++i) {
        const qsizetype n = qsizetype(m_blocks[i].sizes.size());
        if (line < before + n)
            return {i, before};
        before += n;
    }
    return {m_blocks.size() - 1, before};
}

// Adds the whole sums of the earlier blocks, then the sizes inside the line's own block. The cap
// means the line past the end gives total().
qint64 JournalWriter::LineSizes::offsetOf(qsizetype line) const
{
    const auto [block, before] = find(line);
    qint64 offset = 0;
    for (size_t i = 0; i < block; ++i)
        offset += m_blocks[i].sum;
    const auto &sizes = m_blocks[block].sizes;
    for (qsizetype i = 0; i < line - before && i < qsizetype(sizes.size()); ++i)
        offset += sizes[size_t(i)];
    return offset;
}

// Returns the bytes of lines first to first+count, with the last one excluded.
qint64 JournalWriter::LineSizes::bytesOf(qsizetype first, qsizetype count) const
{
    return offsetOf(first + count) - offsetOf(first);
}

void JournalWriter::LineSizes::replace(qsizetype first, qsizetype removed, const std::vector<qint64> &added)
{
    // first is located before anything is erased, so block and start refer to the sizes as they
    // were.
    auto [block, before] = find(first);
    const size_t start = size_t(first - before);
    // The removed lines, through as many blocks as they span.
    for (size_t b = block, at = start; removed > 0 && b < m_blocks.size(); ++b, at = 0) {
        auto &sizes = m_blocks[b].sizes;
        const size_t n = std::min(sizes.size() - at, size_t(removed));
        sizes.erase(sizes.begin() + qsizetype(at), sizes.begin() + qsizetype(at + n));
        removed -= qsizetype(n);
        m_blocks[b].recount();
    }
    auto &sizes = m_blocks[block].sizes;
    // The added lines go into the first block where the removal began. The min guards a start at
    // or past that block's end.
    sizes.insert(sizes.begin() + qsizetype(std::min(start, sizes.size())), added.begin(), added.end());
    // A block grown past twice its size is cut into blocks of the usual size.
    if (sizes.size() > 2 * BlockLines) {
        std::vector<Block> cut;
        for (size_t at = 0; at < sizes.size(); at += BlockLines) {
            Block b;
            b.sizes.assign(sizes.begin() + qsizetype(at), sizes.begin() + qsizetype(std::min(at + BlockLines, sizes.size())));
            cut.push_back(std::move(b));
        }
        m_blocks.erase(m_blocks.begin() + qsizetype(block));
        m_blocks.insert(m_blocks.begin() + qsizetype(block), cut.begin(), cut.end());
        for (size_t i = block; i < block + cut.size(); ++i)
            m_blocks[i].recount();
    } else {
        m_blocks[block].recount();
    }
    // Blocks emptied by the removal are dropped. One empty block is kept so that find() always has
    // a last block to return.
    std::erase_if(m_blocks, [](const Block &b) { return b.sizes.empty(); });
    if (m_blocks.empty())
        m_blocks.emplace_back();
}

qint64 JournalWriter::LineSizes::total() const
{
    qint64 sum = 0;
    for (const Block &b : m_blocks)
        sum += b.sum;
    return sum;
}

qint64 JournalWriter::LineSizes::longest() const
{
    qint64 most = 0;
    for (const Block &b : m_blocks)
        most = std::max(most, b.longest);
    return most;
}

JournalWriter::Write JournalWriter::prepare(const DocumentCopy &document, const RecoveryJournal::Entry &head)
{
    // An appended record is preferred. Any case records() declines falls back to writing the whole
    // journal.
    if (auto appended = records(document, head))
        return *appended;
    return whole(document, head);
}

void JournalWriter::done(bool ok)
{
    // m_written already describes the journal after the prepared write, so a failed write must
    // drop it.
    if (!ok)
        forget();
}

JournalWriter::Write JournalWriter::whole(const DocumentCopy &document, const RecoveryJournal::Entry &head)
{
    m_written.reset();
    RecoveryJournal::Entry e = head;
    std::vector<qint64> sizes;
    Write w;
    // The bytes a save would write, encoded straight after the head, whose
    // figures go in once they are known; a document that no save could
    // write (a character outside the code page) is kept as its text, whole
    // each time.
    e.encoding = RecoveryJournal::Encoding::CodePage;
    // The head is first written with zero figures only to learn its size. The content is then
    // encoded straight after it.
    w.bytes = RecoveryJournal::wholeHead(e, 0, 0);
    const qsizetype headBytes = w.bytes.size();
    if (document.encode(w.bytes, nullptr, &sizes)) {
        // fileBytes is the whole journal's size, and recordBytes starts at 0.
        Written written{document, {}, head.documentPath, w.bytes.size(), 0};
        written.lines.reset(sizes);
        const QByteArray figures =
            RecoveryJournal::wholeHead(e, w.bytes.size() - headBytes, std::max<qint64>(0, written.lines.longest() - 2));
        // Overwriting the start in place relies on wholeHead() being the same length whatever its
        // figures are.
        std::copy(figures.begin(), figures.end(), w.bytes.begin());
        m_written = std::move(written);
    } else {
        e.encoding = RecoveryJournal::Encoding::Utf8;
        const QString text = document.text();
        e.longestLine = LineFile::longestLine(QStringView(text));
        e.content = text.toUtf8();
        w.bytes = RecoveryJournal::serialize(e);
    }
    return w;
}

std::optional<JournalWriter::Write> JournalWriter::records(const DocumentCopy &document,
                                                           const RecoveryJournal::Entry &head)
{
    // Records are appended only to a whole journal written for the same document path.
    if (!m_written || m_written->documentPath != head.documentPath)
        return std::nullopt;
    Written &was = *m_written;
    const auto changes = document.changesSince(was.copy);
    if (!changes)
        return std::nullopt;
    // Places in the content as the edits before each leave it: the old
    // offset of its first line, moved by what the changes before it added.
    JournalRecords::Record record;
    std::vector<std::vector<qint64>> addedSizes;
    qint64 moved = 0, recordEstimate = 0;
    // The document's size is clamped between MinRecordBytes and MostRecordBytes. For example, 10
    // KB gives 64 KB, 1 MB gives 1 MB and 100 MB gives 16 MB.
    const qint64 limit = std::min(std::max(was.lines.total(), MinRecordBytes), MostRecordBytes);
    for (const DocumentCopy::Change &c : *changes) {
        JournalRecords::Edit edit;
        edit.removed = was.lines.bytesOf(c.first, c.removed);
        // Example: a first change that removes 10 bytes and inserts 30 makes moved 20. A later
        // change whose line began at old offset 500 then gets an at of 520.
        edit.at = was.lines.offsetOf(c.first) + moved;
        std::vector<qint64> sizes;
        // A line no save could write: the journal becomes the text, whole.
        if (!document.encodeLines(c.newFirst, c.added, edit.inserted, sizes))
            return std::nullopt;
        moved += edit.inserted.size() - edit.removed;
        recordEstimate += edit.inserted.size();
        // Every early return leaves was unchanged, because its line sizes are replaced only after
        // this loop. The caller's fallback to whole() then resets it.
        if (was.recordBytes + recordEstimate > limit)
            return std::nullopt;
        record.edits.append(std::move(edit));
        addedSizes.push_back(std::move(sizes));
    }
    // Last to first, so that each change's line numbers still hold.
    for (size_t i = changes->size(); i-- > 0;) {
        const DocumentCopy::Change &c = (*changes)[i];
        was.lines.replace(c.first, c.removed, addedSizes[i]);
    }
    record.state.lastEdit = head.lastEdit;
    record.state.commandMode = head.commandMode;
    record.state.file = head.file;
    // The length and the longest line are both read from the line sizes just updated.
    record.state.length = was.lines.total();
    record.state.longestLine = std::max<qint64>(0, was.lines.longest() - 2);
    Write w;
    w.whole = false;
    w.bytes = JournalRecords::encode(record);
    // The record goes at the journal's current end. fileBytes and recordBytes then grow by the
    // record's size, so the next write's limit check counts it.
    w.at = was.fileBytes;
    // The next write's changes are found against this copy.
    was.copy = document;
    was.fileBytes += w.bytes.size();
    was.recordBytes += w.bytes.size();
    return w;
}
