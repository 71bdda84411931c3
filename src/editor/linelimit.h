#pragma once

#include "documents/linefile.h"

#include <QString>
#include <QStringView>
#include <QTextCursor>
#include <optional>

class QKeyEvent;
class QTextDocument;

// The longest line a file may hold, as the doors through which text enters the editor check it.

// No edit makes a line longer than a file may hold: the limit that opening a
// file keeps, LineFile::LongestLineBytes. The editor refuses such an edit
// whole, whether it is a typed key, a deletion that joins two lines, a paste
// (the author's or a builder's delivery) or a replacement of the find bar.
namespace LineLimit {

// The line, counted from 1, that replacing the selection of the document
// with text would make too long.
std::optional<LineFile::LongLine> longLineAfter(const QTextDocument *document, const QTextCursor &selection,
                                                QStringView text);

// What a key would do to the text at the caret: the selection it replaces
// (a deletion at a line's end or start takes the line break) and the text it
// puts there. None for a key that neither types nor deletes.
struct KeyEdit {
    QTextCursor selection;
    QString text;
};
std::optional<KeyEdit> editOfKey(const QKeyEvent &event, QTextCursor caret);

}  // namespace LineLimit
