#pragma once

#include <QByteArrayView>
#include <QString>

// Files that another editor wrote in UTF-8. The program's files are code
// page 932 and are read losslessly as such whatever they hold; a file is
// offered to be read as UTF-8 only when the bytes say so plainly.
namespace Utf8Document {

// Whether to offer reading the file as UTF-8: its bytes are well-formed
// UTF-8 with at least one character past ASCII, and the code page cannot
// read them without stray bytes. Japanese text in the code page is almost
// never well-formed UTF-8; the few short texts that are (half-width kana in
// pairs, a rare kanji before a full-width sign) read cleanly in the code page
// and stay with it, as do UTF-8 texts that happen to read cleanly there. A
// byte-order mark decides for UTF-8 on its own, as no code page text starts
// with it.
bool worthOffering(QByteArrayView bytes);

// The text of a UTF-8 file as the editor holds a document: a byte-order mark
// dropped, every CR LF, lone CR and lone LF a line end, the lines joined by
// CR LF with no break after the last one.
QString text(QByteArrayView bytes);

}  // namespace Utf8Document
