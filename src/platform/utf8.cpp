// Well-formed UTF-8 told sequence by sequence, and file names whose stray
// bytes come back unchanged from their text.
#include "utf8.h"

namespace Utf8 {
namespace {

constexpr char16_t StrayBase = 0xDC00;

// The length of the well-formed sequence that starts at i, or 0.
qsizetype sequenceAt(QByteArrayView bytes, qsizetype i)
{
    const auto at = [&](qsizetype k) { return uchar(bytes[k]); };
    const uchar b = at(i);
    if (b < 0x80)
        return 1;
    qsizetype n = 0;
    uchar low = 0x80, high = 0xBF;  // the second byte's range (Unicode table 3-7)
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0)
            low = 0xA0;
        else if (b == 0xED)
            high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + n > bytes.size() || at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (qsizetype k = 2; k < n; ++k) {
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    }
    return n;
}

}  // namespace

bool isValid(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype n = sequenceAt(bytes, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

QString fileName(QByteArrayView systemName)
{
    QString name;
    name.reserve(systemName.size());
    qsizetype run = 0;  // start of the well-formed bytes not yet taken
    for (qsizetype i = 0; i < systemName.size();) {
        const qsizetype n = sequenceAt(systemName, i);
        if (n > 0) {
            i += n;
            continue;
        }
        name += QString::fromUtf8(systemName.sliced(run, i - run));
        name += QChar(char16_t(StrayBase + uchar(systemName[i])));
        run = ++i;
    }
    name += QString::fromUtf8(systemName.sliced(run));
    return name;
}

QByteArray systemName(QStringView fileName)
{
    QByteArray bytes;
    bytes.reserve(fileName.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < fileName.size(); ++i) {
        const char16_t c = fileName[i].unicode();
        // Only the surrogates that fileName() makes; a pair is a character.
        if (c < StrayBase + 0x80 || c > StrayBase + 0xFF)
            continue;
        if (i > 0 && QChar::isHighSurrogate(fileName[i - 1].unicode()))
            continue;
        bytes += fileName.sliced(run, i - run).toUtf8();
        bytes += char(c - StrayBase);
        run = i + 1;
    }
    bytes += fileName.sliced(run).toUtf8();
    return bytes;
}

}  // namespace Utf8
