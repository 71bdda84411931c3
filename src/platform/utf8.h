#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// UTF-8 as the rest of the system writes it: the file system's names and the
// files of other editors.
namespace Utf8 {

// Whether the bytes are well-formed UTF-8 as the standard defines it: no
// overlong forms, no encoded surrogates, nothing past U+10FFFF.
bool isValid(QByteArrayView bytes);

// A name as the file system holds it is bytes, nearly always UTF-8. One that
// is not (an archive unpacked from an old Japanese system, say) cannot be
// named by Qt's own file names, which turn every stray byte into U+FFFD. Here
// each stray byte b becomes the lone surrogate U+DC00 + b instead, which no
// real name holds, so the text goes back to the very same bytes. A valid name
// reads exactly as QFile::decodeName reads it.
QString fileName(QByteArrayView systemName);
QByteArray systemName(QStringView fileName);

}  // namespace Utf8
