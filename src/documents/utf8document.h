#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// Files that another editor wrote in UTF-8. The program's files are code
// page 932 and are read losslessly as such whatever they hold; a file that
// may be UTF-8 is offered to be read as UTF-8, and the author decides.
namespace Utf8Document {

// Whether to offer reading the file as UTF-8: its bytes are well-formed
// UTF-8 with at least one character past ASCII, or it starts with a
// byte-order mark. What the code page makes of the same bytes does not
// count: short Japanese UTF-8 texts often read as clean (and wrong) code page
// text, swallowing a following sign into a double-byte character, while real
// code page Japanese is almost never well-formed UTF-8 (the lead byte of
// every hiragana and katakana is a UTF-8 continuation byte).
bool worthOffering(QByteArrayView bytes);

// The first line that reads differently as UTF-8 and as code page text, so
// that the author sees which reading is right. Lines are counted from 1;
// each reading is cut to `maxChars` characters and a byte the code page
// cannot place shows as U+FFFD.
struct Readings {
    qsizetype line = 0;
    QString asUtf8;
    QString asCodePage;
};
inline constexpr qsizetype ShownChars = 40;
std::optional<Readings> firstDifference(QByteArrayView bytes, qsizetype maxChars = ShownChars);

// The text of a UTF-8 file as the editor holds a document: a byte-order mark
// dropped, every CR LF, lone CR and lone LF a line end, the lines joined by
// CR LF with no break after the last one.
QString text(QByteArrayView bytes);

}  // namespace Utf8Document
