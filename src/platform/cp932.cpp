// Code page 932 through tables derived once from iconv: decoding that keeps
// stray bytes as escapes, encoding that stops at an unsavable character.
#include "cp932.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace Cp932 {
namespace {

// Both tables are derived once from iconv. A 0 entry means "no character" /
// "not savable"; code 0 itself (NUL) is handled as ASCII before any look-up.
struct Tables {
    std::vector<char16_t> single = std::vector<char16_t>(256, 0);     // byte -> char
    std::vector<char16_t> dbl = std::vector<char16_t>(65536, 0);      // lead<<8|trail -> char
    std::vector<uint16_t> enc = std::vector<uint16_t>(65536, 0);      // char -> code
    std::array<bool, 256> lead{};
};

char16_t iconvDecode(iconv_t cd, const char *in, size_t len)
{
    char inBuf[2];
    std::memcpy(inBuf, in, len);
    char outBuf[8];
    char *inp = inBuf;
    char *outp = outBuf;
    size_t inLeft = len, outLeft = sizeof outBuf;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1) || inLeft != 0
        || sizeof outBuf - outLeft != 2)
        return 0;
    return char16_t(uint8_t(outBuf[0]) | (uint8_t(outBuf[1]) << 8));
}

uint16_t iconvEncode(iconv_t cd, char16_t ch)
{
    char inBuf[2] = {char(ch & 0xFF), char(ch >> 8)};
    char outBuf[4];
    char *inp = inBuf;
    char *outp = outBuf;
    size_t inLeft = 2, outLeft = sizeof outBuf;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1) || inLeft != 0)
        return 0;
    const size_t n = sizeof outBuf - outLeft;
    if (n == 1)
        return uint8_t(outBuf[0]);
    if (n == 2)
        return uint16_t((uint8_t(outBuf[0]) << 8) | uint8_t(outBuf[1]));
    return 0;
}

// What a Japanese input method on Linux types, and what the code page reads
// the same JIS character back as.
struct JisForm {
    char16_t jis;
    char16_t microsoft;
};
constexpr JisForm JisForms[] = {
    {0x301C, 0xFF5E},  // 〜 wave dash          -> ～ 8160
    {0x2016, 0x2225},  // ‖ double vertical line -> ∥ 8161
    {0x2212, 0xFF0D},  // − minus sign          -> － 817C
    {0x00A2, 0xFFE0},  // ¢ cent sign           -> ￠ 8191
    {0x00A3, 0xFFE1},  // £ pound sign          -> ￡ 8192
    {0x00AC, 0xFFE2},  // ¬ not sign            -> ￢ 81CA
    {0x2014, 0x2015},  // — em dash             -> ― 815C
};

std::unique_ptr<Tables> buildTables()
{
    auto t = std::make_unique<Tables>();
    iconv_t dec = iconv_open("UTF-16LE", "CP932");
    iconv_t enc = iconv_open("CP932", "UTF-16LE");
    if (dec == iconv_t(-1) || enc == iconv_t(-1))
        qFatal("iconv has no CP932 converter");

    for (int b = 0; b < 0x80; ++b)
        t->single[b] = char16_t(b);
    for (int b = 0x80; b < 0x100; ++b) {
        const char c = char(b);
        t->single[b] = iconvDecode(dec, &c, 1);
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (t->single[lead] != 0)
            continue;  // half-width katakana and the like are single bytes
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char pair[2] = {char(lead), char(trail)};
            const char16_t ch = iconvDecode(dec, pair, 2);
            if (ch != 0) {
                t->dbl[(lead << 8) | trail] = ch;
                t->lead[lead] = true;
            }
        }
    }
    // Savable characters are exactly those the table decodes to; each is
    // written with the code iconv prefers (FA5C rather than ED40, say).
    auto addEncoding = [&](char16_t ch) {
        if (ch < 0x80 || t->enc[ch] != 0)
            return;
        const uint16_t code = iconvEncode(enc, ch);
        if (code != 0)
            t->enc[ch] = code;
    };
    for (int b = 0x80; b < 0x100; ++b)
        if (t->single[b])
            addEncoding(t->single[b]);
    for (int code = 0x8100; code < 0x10000; ++code)
        if (t->dbl[code])
            addEncoding(t->dbl[code]);
    // A JIS form shares its code with its Microsoft form, so it reads back
    // as that form.
    for (const JisForm &f : JisForms)
        t->enc[f.jis] = t->enc[f.microsoft];
    iconv_close(dec);
    iconv_close(enc);
    return t;
}

const Tables &tables()
{
    static const std::unique_ptr<Tables> t = buildTables();
    return *t;
}

inline bool isEscape(char32_t ch) { return ch >= EscapeBase + 0x80 && ch <= EscapeBase + 0xFF; }

}  // namespace

DecodeFacts decodeInto(QByteArrayView bytes, char16_t *dst)
{
    const Tables &t = tables();
    DecodeFacts facts;
    qsizetype n = 0;
    const auto *p = reinterpret_cast<const uint8_t *>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const uint8_t b = p[i];
        if (b < 0x80) {
            dst[n++] = b == '\n' ? LineSeparator : char16_t(b);
            continue;
        }
        char16_t ch = t.single[b];
        uint16_t code = b;
        if (!ch && t.lead[b] && i + 1 < size && t.dbl[(b << 8) | p[i + 1]]) {
            code = uint16_t((b << 8) | p[++i]);
            ch = t.dbl[code];
        }
        if (!ch) {
            // A stray byte: its escape is written back as the same byte.
            dst[n++] = char16_t(EscapeBase + b);
            continue;
        }
        dst[n++] = ch;
        // A character with two codes (ED40 and FA5C, say) is written with
        // the one the table prefers, which may not be the one read.
        const uint16_t written = t.enc[ch];
        facts.encodesBack = facts.encodesBack && written == code;
        facts.extraBytes += written > 0xFF;
    }
    facts.units = n;
    return facts;
}

QString decode(QByteArrayView bytes)
{
    QString out;
    out.resize(bytes.size());
    out.truncate(decodeInto(bytes, reinterpret_cast<char16_t *>(out.data())).units);
    return out;
}

bool isSavable(char32_t ch)
{
    if (ch < 0x80 || ch == LineSeparator || isEscape(ch))
        return true;
    if (ch > 0xFFFF)
        return false;
    return tables().enc[ch] != 0;
}

int byteWidth(char32_t ch)
{
    if (ch < 0x80 || ch > 0xFFFF)
        return 1;
    if (ch == LineSeparator || isEscape(ch))
        return 1;
    const uint16_t code = tables().enc[ch];
    return code > 0xFF ? 2 : 1;
}

qsizetype extraBytes(QStringView text)
{
    const Tables &t = tables();
    qsizetype extra = 0;
    const qsizetype size = text.size();
    const char16_t *s = text.utf16();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = s[i];
        if (c < 0x80)
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(s[i + 1])) {
            --extra;  // two UTF-16 units, one "?" byte
            ++i;
            continue;
        }
        if (t.enc[c] > 0xFF && !isEscape(c))
            ++extra;
    }
    return extra;
}

bool encodeAppend(QStringView text, QByteArray &out, qsizetype *badIndex, char32_t *badChar)
{
    const Tables &t = tables();
    const qsizetype size = text.size();
    const char16_t *s = text.utf16();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = s[i];
        if (c < 0x80) {
            out.append(char(c));
            continue;
        }
        if (c == LineSeparator) {
            out.append('\n');
            continue;
        }
        if (isEscape(c)) {
            out.append(char(c - EscapeBase));
            continue;
        }
        const uint16_t code = t.enc[c];
        if (code == 0) {
            char32_t full = c;
            if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(s[i + 1]))
                full = QChar::surrogateToUcs4(c, s[i + 1]);
            if (badIndex)
                *badIndex = i;
            if (badChar)
                *badChar = full;
            return false;
        }
        if (code > 0xFF)
            out.append(char(code >> 8));
        out.append(char(code & 0xFF));
    }
    return true;
}

char16_t readBackForm(char16_t ch)
{
    if (ch < 0xA2)
        return ch;
    for (const JisForm &f : JisForms)
        if (f.jis == ch)
            return f.microsoft;
    return ch;
}

qsizetype readBackMismatch(QStringView text, QStringView readBack)
{
    const qsizetype common = std::min(text.size(), readBack.size());
    for (qsizetype i = 0; i < common; ++i)
        if (readBackForm(text[i].unicode()) != readBack[i].unicode())
            return i;
    return text.size() == readBack.size() ? -1 : common;
}

EncodeResult encode(QStringView text)
{
    EncodeResult r;
    r.bytes.reserve(text.size() * 2);
    encodeAppend(text, r.bytes, &r.badIndex, &r.badChar);
    return r;
}

}  // namespace Cp932
