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

// The code page reads every byte as part of a character: decoding keeps a
// byte it cannot place as an escape character of its own range.
bool readsCleanlyInCodePage(QByteArrayView bytes)
{
    const QString text = Cp932::decode(bytes);
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= Cp932::EscapeBase + 0x80 && c.unicode() <= Cp932::EscapeBase + 0xFF;
    });
}

}  // namespace

bool worthOffering(QByteArrayView bytes)
{
    if (!Utf8::isValid(bytes))
        return false;
    if (bytes.startsWith(ByteOrderMark))
        return true;
    return hasNonAscii(bytes) && !readsCleanlyInCodePage(bytes);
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
