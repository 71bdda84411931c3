#pragma once

#include "documents/documentlines.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <optional>

// How a line of a shortcut file reads: where its statement starts, its word,
// its argument and, for textin, the pieces of its markup. The checks and the
// editor's colours both read lines through here, so what is coloured as a
// statement word is what the checks take for one.
namespace StatementReading {

// Where a line's statement starts: behind the blanks (spaces, tabs,
// ideographic spaces) in front of it.
int statementStart(QStringView line);
bool isBlank(QChar c);

// A statement's form: its word with the character that ends the word, "="
// or "(", or the whole statement for a word without argument.
QStringView formOf(QStringView statement);

// Every form a builder writes, in the order suggestions name them.
const QStringList &knownForms();
bool isKnownForm(QStringView form);

// ---- textin markup -----------------------------------------------------------

enum class Piece {
    Text,               // characters shown as they are
    ControlWord,        // "\" letters, an optional number, an optional space
    ControlSymbol,      // "\" and one other character: "\{", "\}", "\\", "\'hh", ...
    OpenBrace,
    CloseBrace,
    TrailingBackslash,  // a "\" that ends the markup
};

struct MarkupPiece
{
    Piece kind = Piece::Text;
    int start = 0;   // in the markup
    int length = 0;
    int letters = 0;       // a control word's letters, after its backslash
    int numberLength = 0;  // its number, sign included, after the letters

    QStringView word(QStringView markup) const { return markup.mid(start + 1, letters); }
    QStringView number(QStringView markup) const { return markup.mid(start + 1 + letters, numberLength); }
};

inline bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

inline bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Calls piece(MarkupPiece) for each piece of the markup, in order, in one
// pass over its characters.
template<typename Visit>
void readMarkup(QStringView markup, Visit &&piece)
{
    const int n = int(markup.size());
    int text = -1;  // where a run of text started
    const auto endText = [&](int at) {
        if (text >= 0)
            piece(MarkupPiece{Piece::Text, text, at - text});
        text = -1;
    };
    for (int i = 0; i < n;) {
        const QChar c = markup[i];
        if (c == QLatin1Char('\\')) {
            endText(i);
            if (i + 1 == n) {
                piece(MarkupPiece{Piece::TrailingBackslash, i, 1});
                return;
            }
            const QChar d = markup[i + 1];
            if (isAsciiLetter(d)) {
                int j = i + 1;
                while (j < n && isAsciiLetter(markup[j]))
                    ++j;
                const int letters = j - i - 1;
                const int numberStart = j;
                if (j < n && markup[j] == QLatin1Char('-') && j + 1 < n && isAsciiDigit(markup[j + 1]))
                    ++j;
                while (j < n && isAsciiDigit(markup[j]))
                    ++j;
                const int numberLength = j - numberStart;
                if (j < n && markup[j] == QLatin1Char(' '))
                    ++j;  // the space that ends a control word belongs to it
                piece(MarkupPiece{Piece::ControlWord, i, j - i, letters, numberLength});
                i = j;
                continue;
            }
            int length = 2;
            if (d == QLatin1Char('\''))
                length = std::min(4, n - i);  // "\'" and two hexadecimal digits
            piece(MarkupPiece{Piece::ControlSymbol, i, length});
            i += length;
            continue;
        }
        if (c == QLatin1Char('{') || c == QLatin1Char('}')) {
            endText(i);
            piece(MarkupPiece{c == QLatin1Char('{') ? Piece::OpenBrace : Piece::CloseBrace, i, 1});
            ++i;
            continue;
        }
        if (text < 0)
            text = i;
        ++i;
    }
    endText(n);
}

// ---- colours -----------------------------------------------------------------

enum class Kind {
    Word,         // a statement's word, "=" or "(" included
    Argument,     // what follows the word
    ControlWord,  // a textin control word
    Number,       // its number
    Brace,
    Escape,       // "\{", "\}", "\\" and the other control symbols
    Hidden,       // the hidden group of a link, "{\v ...}"
    Comment,
    Placeholder,  // the link builder's text that waits for a context ID
};

struct Span
{
    int start = 0;
    int length = 0;
    Kind kind = Kind::Word;
};

// What the characters of a line are, for colouring. Spans come in the order
// to apply them: a later span is drawn over an earlier one (a hidden group
// first, then the words and braces in it). Characters in no span are plain,
// and so is a statement whose word no builder writes.
QList<Span> spans(QStringView line);

// The partner of the brace at `at` in a textin statement's line (braces in
// the markup only, escaped ones not counted), or -1.
int matchingBrace(QStringView line, int at);

// A brace's place in a document.
struct BracePlace
{
    qsizetype line = 0;
    int column = 0;
    friend bool operator==(const BracePlace &, const BracePlace &) = default;
};

// The partner of a brace, in its line or across a three-line group (an
// opening textin line, "seltext", a closing textin line): the braces the
// opening line leaves open are closed by the closing line's "}" that close
// nothing of their own line.
std::optional<BracePlace> matchingBrace(const DocumentLines &lines, qsizetype line, int at);

}  // namespace StatementReading
