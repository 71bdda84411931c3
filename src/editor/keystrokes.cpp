/*
 * Turns the keystroke notation into a list of strokes, and turns plain text into notation that
 * types it back unchanged. Feeding the output of literal to parse gives one Character stroke for
 * each character of the text.
 */
#include "keystrokes.h"

// Reading the keystroke notation into the keys it stands for.

namespace Keystrokes {

QList<Stroke> parse(QStringView s)
{
    QList<Stroke> out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // Only an ASCII letter follows "^" as Ctrl. Otherwise the "^" is typed as itself, so "^1"
        // gives "^" and then "1".
        if (c == QLatin1Char('^') && i + 1 < s.size() && s[i + 1].isLetter() && s[i + 1].unicode() < 0x80) {
            out.append({Stroke::Control, s[i + 1].toUpper()});
            ++i;
            continue;
        }
        if (c == QLatin1Char('{')) {
            if (s.sliced(i).startsWith(QLatin1String("{ENTER}"))) {
                out.append({Stroke::Enter, QChar()});
                // Together with the loop's ++i, this skips all seven characters of "{ENTER}".
                i += 6;
                continue;
            }
            if (s.sliced(i).startsWith(QLatin1String("{BS}"))) {
                out.append({Stroke::Backspace, QChar()});
                i += 3;
                continue;
            }
            // A "{" that matches none of these forms, such as in "{ab", falls through and is typed
            // as itself.
            if (i + 2 < s.size() && s[i + 2] == QLatin1Char('}')) {
                out.append({Stroke::Character, s[i + 1]});
                i += 2;
                continue;
            }
        }
        out.append({Stroke::Character, c});
    }
    return out;
}

QString literal(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // These three characters have a meaning in the notation, so each one is wrapped as "{c}".
        if (c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char('^')) {
            out += QLatin1Char('{');
            out += c;
            out += QLatin1Char('}');
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace Keystrokes
