#include "linefile.h"

#include "platform/cp932.h"
#include "documents/vocabulary.h"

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
    return c;
}

bool encodeLine(QStringView text, const QByteArray *kept, QByteArray &out, qsizetype *badIndex,
                char32_t *badChar)
{
    if (kept && Cp932::decode(*kept) == text) {
        out.append(*kept);
        return true;
    }
    return Cp932::encodeAppend(text, out, badIndex, badChar);
}

}  // namespace LineFile
