// A file's lines decoded in one pass (a piece at a time when asked), measured
// against the editor's limits, and encoded line by line for a save.
#include "linefile.h"

#include "platform/cp932.h"
#include "documents/vocabulary.h"

#include <QSet>

#include <algorithm>
#include <cstring>

namespace LineFile {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// One line of a file: its bytes end at a CR (or at the end), and the next
// line starts after the CR and an LF right behind it.
struct RawLine {
    qsizetype end = 0;
    qsizetype next = 0;
};

RawLine rawLine(QByteArrayView bytes, qsizetype start)
{
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    const auto *cr = static_cast<const char *>(memchr(data + start, '\r', size - start));
    RawLine l;
    l.end = cr ? cr - data : size;
    l.next = cr ? l.end + 1 : size;
    if (cr && l.next < size && data[l.next] == '\n')
        ++l.next;
    return l;
}

// A line that shares its text with a kept line but was written with the
// usual codes keeps its bytes too: an edit may move kept bytes to another
// block holding the same text, and they must not land on it. A twin code
// takes as many bytes as its twin, so only lines of a kept line's length
// are decoded to compare.
void keepLinesLikeTheKeptOnes(QByteArrayView bytes, Content &c)
{
    QSet<QString> keptTexts;
    QSet<qsizetype> keptLengths;
    for (const KeptLine &k : std::as_const(c.kept)) {
        keptTexts.insert(Cp932::decode(k.bytes));
        keptLengths.insert(k.bytes.size());
    }
    QList<KeptLine> all;
    all.reserve(c.kept.size());
    qsizetype next = 0;
    qsizetype line = 0;
    for (qsizetype start = 0; start < bytes.size(); ++line) {
        const RawLine l = rawLine(bytes, start);
        const QByteArrayView raw = bytes.sliced(start, l.end - start);
        if (next < c.kept.size() && c.kept[next].line == line)
            all.append(std::move(c.kept[next++]));
        else if (keptLengths.contains(raw.size()) && keptTexts.contains(Cp932::decode(raw)))
            all.append({line, raw.toByteArray()});
        start = l.next;
    }
    c.kept = std::move(all);
}

}  // namespace

QStringList Content::lines() const
{
    if (lineCount == 0)
        return {};
    return text.split(LineBreak);
}

QString LineDecoder::next(qsizetype pieceBytes)
{
    const qsizetype size = m_bytes.size();
    if (m_start >= size)
        return QString();
    // The piece ends at the first line end at or after pieceBytes.
    qsizetype pieceEnd = std::min(size, m_start + std::max<qsizetype>(pieceBytes, 1) - 1);
    pieceEnd = rawLine(m_bytes, pieceEnd).next;
    const char *data = m_bytes.data();
    // Every byte gives at most one unit; a line break gives two (CR LF),
    // which is one more than a lone CR takes.
    const qsizetype breaks = std::count(data + m_start, data + pieceEnd, '\r');
    QString piece;
    piece.resize(pieceEnd - m_start + breaks + 2);
    char16_t *out = reinterpret_cast<char16_t *>(piece.data());
    qsizetype n = 0;
    Content &c = m_figures;
    while (m_start < pieceEnd) {
        const RawLine l = rawLine(m_bytes, m_start);
        if (c.lineCount > 0) {
            out[n++] = u'\r';
            out[n++] = u'\n';
        }
        const QByteArrayView raw = m_bytes.sliced(m_start, l.end - m_start);
        const Cp932::DecodeFacts facts = Cp932::decodeInto(raw, out + n);
        n += facts.units;
        if (!facts.encodesBack)
            c.kept.append({c.lineCount, raw.toByteArray()});
        c.extraBytes.append(int(facts.extraBytes));
        ++c.lineCount;
        m_start = l.next;
    }
    piece.truncate(n);
    // A piece holds whole lines and no line holds a line break, so the
    // word cannot span two pieces.
    if (!c.hasCommand && piece.contains(Vocabulary::EditCommand))
        c.hasCommand = true;
    return piece;
}

Content LineDecoder::finish()
{
    if (!m_figures.kept.isEmpty())
        keepLinesLikeTheKeptOnes(m_bytes, m_figures);
    return std::move(m_figures);
}

Content parse(QByteArrayView bytes)
{
    LineDecoder decoder(bytes);
    QString text = decoder.next(bytes.size());
    text.squeeze();
    Content c = decoder.finish();
    c.text = std::move(text);
    return c;
}

qint64 byteCount(QByteArrayView bytes)
{
    // The file's size, less each line end's bytes (a CR, or a CR and its
    // LF), plus CR LF between lines. Every CR ends a line; a break after the
    // last line adds none.
    const qsizetype size = bytes.size();
    if (size == 0)
        return 0;
    const char *p = bytes.data();
    qint64 crs = 0;
    qint64 crlfs = 0;
    const char *const last = p + size - 1;  // counted below
    for (const char *cr = p; cr < last && (cr = static_cast<const char *>(memchr(cr, '\r', size_t(last - cr))));
         ++cr) {
        ++crs;
        crlfs += cr[1] == '\n';
    }
    crs += p[size - 1] == '\r';
    const bool endsWithBreak = p[size - 1] == '\r' || (size > 1 && p[size - 2] == '\r' && p[size - 1] == '\n');
    return size - crs - crlfs + 2 * (crs - (endsWithBreak ? 1 : 0));
}

std::optional<LongLine> firstLineLongerThan(QByteArrayView bytes, qsizetype limit)
{
    // First the quick look: a line is no longer than the run of bytes
    // without a CR that holds it (a run also holds the LF of the line
    // before), so while every stretch of limit + 1 bytes holds a CR, no line
    // is too long. The last CR of each stretch is found from its end, a
    // line's length back, so the file is crossed in steps of the limit.
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype from = 0;
    while (size - from > limit) {
        const auto *cr = static_cast<const char *>(memrchr(data + from, '\r', size_t(limit) + 1));
        if (!cr)
            break;
        from = cr - data + 1;
    }
    if (size - from <= limit)
        return std::nullopt;
    // A run is too long: counted line by line, for the line's number.
    qsizetype line = 1;
    for (qsizetype start = 0; start < size; ++line) {
        const RawLine l = rawLine(bytes, start);
        if (l.end - start > limit)
            return LongLine{line, l.end - start};
        start = l.next;
    }
    return std::nullopt;
}

namespace {

// Runs line(number, bytes) for each line of a text as the editor splits it,
// until it returns false.
template<typename Line>
void forEachTextLine(QStringView text, Line &&line)
{
    qsizetype number = 1;
    qsizetype start = 0;
    for (qsizetype i = 0;; ++i) {
        const bool atEnd = i == text.size();
        const char16_t c = atEnd ? 0 : text[i].unicode();
        if (!atEnd && c != u'\r' && c != u'\n' && c != QChar::ParagraphSeparator)
            continue;
        if (!line(number++, Cp932::byteCount(text.sliced(start, i - start))) || atEnd)
            return;
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
}

}  // namespace

std::optional<LongLine> firstLineLongerThan(QStringView text, qsizetype limit)
{
    std::optional<LongLine> found;
    // A line of n units takes at most 2n bytes: only longer ones are counted.
    if (text.size() * 2 <= limit)
        return found;
    forEachTextLine(text, [&](qsizetype number, qsizetype bytes) {
        if (bytes > limit)
            found = LongLine{number, bytes};
        return !found;
    });
    return found;
}

qsizetype longestLine(QByteArrayView bytes)
{
    qsizetype longest = 0;
    for (qsizetype start = 0; start < bytes.size();) {
        const RawLine l = rawLine(bytes, start);
        longest = std::max(longest, l.end - start);
        start = l.next;
    }
    return longest;
}

qsizetype longestLine(QStringView text)
{
    qsizetype longest = 0;
    forEachTextLine(text, [&](qsizetype, qsizetype bytes) {
        longest = std::max(longest, bytes);
        return true;
    });
    return longest;
}

bool encodeLine(QStringView text, const QByteArray *kept, QByteArray &out, Problem *problem)
{
    if (kept && Cp932::decode(*kept) == text) {
        out.append(*kept);
        return true;
    }
    const qsizetype start = out.size();
    qsizetype badIndex = -1;
    char32_t badChar = 0;
    if (!Cp932::encodeAppend(text, out, &badIndex, &badChar)) {
        out.truncate(start);
        if (problem) {
            problem->index = badIndex;
            problem->ch = badChar;
            problem->readsBackDifferently = false;
        }
        return false;
    }
    // A line of plain ASCII (and lone LFs) reads back as itself.
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && (c.unicode() < 0x80 || c.unicode() == Cp932::LineSeparator);
    if (ascii)
        return true;
    const QByteArrayView written = QByteArrayView(out).sliced(start);
    const qsizetype mismatch = Cp932::readBackMismatch(text, Cp932::decode(written));
    if (mismatch < 0)
        return true;
    out.truncate(start);
    if (problem) {
        problem->index = mismatch;
        problem->ch = mismatch < text.size() ? char32_t(text[mismatch].unicode()) : 0;
        problem->readsBackDifferently = true;
    }
    return false;
}

bool encodeLine(QStringView text, const QByteArray *kept, QByteArray &out, qsizetype *badIndex,
                char32_t *badChar)
{
    Problem problem;
    if (encodeLine(text, kept, out, &problem))
        return true;
    if (badIndex)
        *badIndex = problem.index;
    if (badChar)
        *badChar = problem.ch;
    return false;
}

qsizetype longestLineLength(QStringView text)
{
    qsizetype longest = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype end = lf < 0 ? text.size() : lf - 1;  // before the CR
        longest = std::max(longest, end - start);
        if (lf < 0)
            return longest;
        start = lf + 1;
    }
}

}  // namespace LineFile
