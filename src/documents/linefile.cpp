#include "linefile.h"

#include "platform/cp932.h"
#include "documents/vocabulary.h"

#include <QSet>

#include <algorithm>
#include <cstring>

namespace LineFile {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// A line that shares its text with a kept line but was written with the
// usual codes keeps its bytes too: an edit may move kept bytes to another
// block holding the same text, and they must not land on it.
void keepLinesLikeTheKeptOnes(Content &c)
{
    QSet<QString> keptTexts;
    QSet<qsizetype> keptLengths;
    const QStringList lines = c.lines();
    for (const KeptLine &k : std::as_const(c.kept)) {
        keptTexts.insert(lines[k.line]);
        keptLengths.insert(lines[k.line].size());
    }
    QList<KeptLine> all;
    all.reserve(c.kept.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (next < c.kept.size() && c.kept[next].line == i)
            all.append(std::move(c.kept[next++]));
        else if (keptLengths.contains(lines[i].size()) && keptTexts.contains(lines[i]))
            all.append({i, Cp932::encode(lines[i]).bytes});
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

Content parse(QByteArrayView bytes)
{
    Content c;
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    // Every byte gives at most one unit; a line break gives two (CR LF),
    // which is one more than a lone CR takes.
    const qsizetype breaks = std::count(data, data + size, '\r');
    c.text.resize(size + breaks);
    char16_t *out = reinterpret_cast<char16_t *>(c.text.data());
    qsizetype n = 0;
    qsizetype start = 0;
    while (start < size) {
        const char *cr = static_cast<const char *>(memchr(data + start, '\r', size - start));
        const qsizetype end = cr ? cr - data : size;
        if (c.lineCount > 0) {
            out[n++] = u'\r';
            out[n++] = u'\n';
        }
        const QByteArrayView raw(data + start, end - start);
        const Cp932::DecodeFacts facts = Cp932::decodeInto(raw, out + n);
        n += facts.units;
        if (!facts.encodesBack)
            c.kept.append({c.lineCount, raw.toByteArray()});
        c.extraBytes.append(int(facts.extraBytes));
        ++c.lineCount;
        if (!cr)
            break;
        start = end + 1;
        if (start < size && data[start] == '\n')
            ++start;
    }
    c.text.truncate(n);
    c.text.squeeze();
    // No line holds a line break, so the word cannot span two lines.
    c.hasCommand = c.text.contains(Vocabulary::EditCommand);
    if (!c.kept.isEmpty())
        keepLinesLikeTheKeptOnes(c);
    return c;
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

}  // namespace LineFile
