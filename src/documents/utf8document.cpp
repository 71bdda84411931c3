// Whether a file looks written in UTF-8, the first line its two readings
// part on, and its text read as UTF-8.
#include "utf8document.h"

#include "platform/cp932.h"
#include "platform/utf8.h"

#include <algorithm>

namespace Utf8Document {
namespace {

const QByteArrayView ByteOrderMark("\xEF\xBB\xBF");

bool hasNonAscii(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) >= 0x80; });
}

// The code page's reading as a person reads it: a byte it cannot place
// (kept by decoding as an escape character of its own range) shows as the
// replacement character.
QString codePageShown(QByteArrayView bytes)
{
    QString text = Cp932::decode(bytes);
    for (QChar &c : text)
        if (c.unicode() >= Cp932::EscapeBase + 0x80 && c.unicode() <= Cp932::EscapeBase + 0xFF)
            c = QChar::ReplacementCharacter;
    return text;
}

QString cut(const QString &text, qsizetype maxChars)
{
    if (text.size() <= maxChars)
        return text;
    qsizetype end = maxChars;
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + QStringLiteral("…");
}

}  // namespace

bool worthOffering(QByteArrayView bytes)
{
    if (!Utf8::isValid(bytes))
        return false;
    return bytes.startsWith(ByteOrderMark) || hasNonAscii(bytes);
}

std::optional<Readings> firstDifference(QByteArrayView bytes, qsizetype maxChars)
{
    if (bytes.startsWith(ByteOrderMark))
        bytes = bytes.sliced(ByteOrderMark.size());
    // Each line on its own: a lead byte at a line's end must not take the
    // line break (or the next line's first sign) as its second byte.
    qsizetype line = 1;
    qsizetype start = 0;
    while (start <= bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const QByteArrayView one = bytes.sliced(start, end - start);
        const auto firstNonAscii = std::find_if(one.begin(), one.end(), [](char b) { return uchar(b) >= 0x80; });
        if (firstNonAscii != one.end()) {
            // A long line is shown from a little before its first character
            // past ASCII, where the readings part; the ASCII before it reads
            // the same both ways, a character for a byte.
            const qsizetype skip =
                one.size() > maxChars ? std::max<qsizetype>(0, (firstNonAscii - one.begin()) - 10) : 0;
            const QString lead = skip > 0 ? QStringLiteral("…") : QString();
            const QByteArrayView shown = one.sliced(skip);
            const QString asUtf8 = lead + QString::fromUtf8(shown);
            const QString asCodePage = lead + codePageShown(shown);
            if (asUtf8 != asCodePage)
                return Readings{line, cut(asUtf8, maxChars), cut(asCodePage, maxChars)};
        }
        if (end >= bytes.size())
            break;
        start = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
        ++line;
    }
    return std::nullopt;
}

QString text(QByteArrayView bytes)
{
    if (bytes.startsWith(ByteOrderMark))
        bytes = bytes.sliced(ByteOrderMark.size());
    QString read = QString::fromUtf8(bytes);
    read.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    read.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (read.endsWith(QLatin1Char('\n')))
        read.chop(1);
    read.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return read;
}

}  // namespace Utf8Document
