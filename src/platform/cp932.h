#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Code page 932 (Microsoft's Shift_JIS), built from glibc iconv's "CP932" table.
//
// Decoding never fails: a byte that does not start a valid character is kept
// as an escape character (U+F780 + byte - 0x80, a private-use range the code
// page never produces), and encoding writes the escape back as that byte, so a
// file with stray bytes survives a round trip. A lone LF inside a line is
// carried as U+2028 and written back as LF.
//
// A character is savable only if encoding it and decoding the result give the
// same character back, with one exception: the seven JIS forms that Japanese
// input on Linux types (〜 ‖ − ¢ £ ¬ —) are the same characters as the
// code page's Microsoft forms (～ ∥ － ￠ ￡ ￢ ―) and are saved with their
// codes, so they read back in the Microsoft form. ¥ and ‾ are not savable:
// they would come back as a backslash and a tilde.
namespace Cp932 {

constexpr char16_t EscapeBase = 0xF700;  // escape for byte b (0x80..0xFF) is EscapeBase + b
constexpr char16_t LineSeparator = 0x2028;

QString decode(QByteArrayView bytes);

// What decoding a run of bytes found besides the text.
struct DecodeFacts {
    qsizetype units = 0;        // UTF-16 units written
    qsizetype extraBytes = 0;   // extraBytes() of the text written
    bool encodesBack = true;    // encoding the text gives exactly these bytes again
};

// Decodes bytes into out, which has room for bytes.size() units (a byte
// never gives more than one), in the same pass that learns the facts.
DecodeFacts decodeInto(QByteArrayView bytes, char16_t *out);

// Bytes a character takes when saved: 1 or 2; an unsavable character counts
// as the single "?" it would otherwise become.
int byteWidth(char32_t ch);

// Sum of byteWidth over the text minus its length in UTF-16 units: what a
// text adds to its own length when counted in bytes.
qsizetype extraBytes(QStringView text);

// Bytes the text takes (line breaks inside it are not expected here).
inline qsizetype byteCount(QStringView text) { return text.size() + extraBytes(text); }

bool isSavable(char32_t ch);

// The character a saved character reads back as: the Microsoft form for the
// seven JIS forms, the character itself otherwise.
char16_t readBackForm(char16_t ch);

// Compares a text with what its saved bytes read back as: -1 when they agree
// (the seven JIS forms matching their Microsoft forms), else the UTF-16 index
// of the first difference.
qsizetype readBackMismatch(QStringView text, QStringView readBack);

struct EncodeResult {
    QByteArray bytes;
    qsizetype badIndex = -1;  // UTF-16 index of the first unsavable character, or -1
    char32_t badChar = 0;
    bool ok() const { return badIndex < 0; }
};

// Appends the encoding of text to out; stops at the first unsavable character.
EncodeResult encode(QStringView text);
bool encodeAppend(QStringView text, QByteArray &out, qsizetype *badIndex = nullptr,
                  char32_t *badChar = nullptr);

}  // namespace Cp932
