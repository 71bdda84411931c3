#pragma once

#include <QList>
#include <QString>

// The keystroke notation and the keys it stands for.

// The keystroke notation in which the program types on the author's behalf:
// "^" and a letter is that letter with Ctrl held ("^Z" is Ctrl+Z whatever
// the letter's case), "{ENTER}" the Enter key, "{BS}" Backspace, "{" + one
// character + "}" that character literally ("{{}", "{}}", "{^}"), and every
// other character is typed as itself.
namespace Keystrokes {

struct Stroke {
    enum Kind { Character, Control, Enter, Backspace };
    Kind kind = Character;
    QChar ch;  // the character typed, or the letter held with Ctrl (upper case)
    bool operator==(const Stroke &) const = default;
};

QList<Stroke> parse(QStringView sequence);

// A text as a sequence that types every character of it as itself.
QString literal(QStringView text);

}  // namespace Keystrokes
