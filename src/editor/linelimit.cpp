#include "linelimit.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QTextBlock>
#include <QTextDocument>

// Which line an edit would make longer than a file may hold, and what edit a key would make.

namespace LineLimit {

std::optional<LineFile::LongLine> longLineAfter(const QTextDocument *doc, const QTextCursor &selection,
                                                QStringView text)
{
    const int start = selection.selectionStart(), end = selection.selectionEnd();
    const QTextBlock first = doc->findBlock(start), last = doc->findBlock(end);
    if (!first.isValid() || !last.isValid())
        return std::nullopt;
    const qsizetype head = start - first.position();
    const qsizetype tail = last.position() + last.length() - 1 - end;
    // A character takes at most two bytes: nearly every edit is decided here.
    if (2 * (head + qsizetype(text.size()) + tail) <= LineFile::LongestLineBytes)
        return std::nullopt;
    const QString made = first.text().left(head) + text + last.text().right(tail);
    auto line = LineFile::firstLineLongerThan(QStringView(made));
    if (line)
        line->line += first.blockNumber();
    return line;
}

// A typed character, or a deletion that joins two lines.
std::optional<KeyEdit> editOfKey(const QKeyEvent &event, QTextCursor c)
{
    const bool backwards = event.key() == Qt::Key_Backspace || event.matches(QKeySequence::DeleteStartOfWord);
    const bool forwards = event.matches(QKeySequence::Delete) || event.matches(QKeySequence::DeleteEndOfWord)
                          || event.matches(QKeySequence::DeleteEndOfLine);
    if (backwards || forwards) {
        if (!c.hasSelection() && backwards && c.atBlockStart())
            c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        else if (!c.hasSelection() && forwards && c.atBlockEnd())
            c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        return KeyEdit{c, QString()};
    }
    const QString text = event.text();
    if (text.isEmpty() || (text.front().isNull() || (text.front().category() == QChar::Other_Control && text != u"\t")))
        return std::nullopt;
    return KeyEdit{c, text};
}

}  // namespace LineLimit
