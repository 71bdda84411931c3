#include "linefile.h"

#include "platform/cp932.h"
#include "documents/vocabulary.h"

#include <QSet>

namespace LineFile {

QString Content::text() const
{
    return lines.join(QStringLiteral("\r\n"));
}

Content parse(const QByteArray &bytes)
{
    Content c;
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    while (start < size) {
        const char *cr = static_cast<const char *>(memchr(data + start, '\r', size - start));
        const qsizetype end = cr ? cr - data : size;
        const QByteArrayView raw(data + start, end - start);
        QString line = Cp932::decode(raw);
        QByteArray again;
        if (!Cp932::encodeAppend(line, again) || again != raw)
            c.kept.append({c.lines.size(), raw.toByteArray()});
        if (!c.hasCommand && line.contains(Vocabulary::EditCommand))
            c.hasCommand = true;
        c.lines.append(std::move(line));
        if (!cr)
            break;
        start = end + 1;
        if (start < size && data[start] == '\n')
            ++start;
    }
    if (!c.kept.isEmpty()) {
        // A line that shares its text with a kept line but was written with
        // the usual codes keeps its bytes too: an edit may move kept bytes to
        // another block holding the same text, and they must not land on it.
        QSet<QString> keptTexts;
        for (const KeptLine &k : std::as_const(c.kept))
            keptTexts.insert(c.lines[k.line]);
        QList<KeptLine> all;
        all.reserve(c.kept.size());
        qsizetype next = 0;
        for (qsizetype i = 0; i < c.lines.size(); ++i) {
            if (next < c.kept.size() && c.kept[next].line == i) {
                all.append(std::move(c.kept[next++]));
            } else if (keptTexts.contains(c.lines[i])) {
                all.append({i, Cp932::encode(c.lines[i]).bytes});
            }
        }
        c.kept = std::move(all);
    }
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
