#pragma once

#include "documents/linefile.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The search rules of the find bar: what matches a text to find, line by line.

// Finding a text in the document, line by line. A line is searched on its
// own, so a match never spans two lines; within a line the matches are taken
// left to right without overlapping, which is also what "replace all"
// replaces and what the find bar counts.
namespace TextSearch {

struct Options {
    bool matchCase = false;  // off: letters match whatever their case
    // On: a full-width form and its half-width form match each other (Ａ and
    // A, ア and ｱ, ガ and ｶﾞ, the ideographic space and the space), as the
    // Unicode data pairs them.
    bool foldWidth = false;
};

// A match within one line, in UTF-16 units of the line as it stands.
struct Match {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype end() const { return start + length; }
    bool operator==(const Match &) const = default;
};

// A place in the document: a line counted from 0 and a column within it.
struct Position {
    qsizetype line = 0;
    qsizetype column = 0;
    bool operator==(const Position &) const = default;
};

struct LineMatch {
    qsizetype line = 0;
    Match match;
    bool operator==(const LineMatch &) const = default;
};

struct Found {
    LineMatch at;
    bool wrapped = false;  // found only after going round the document's end
};

// The text as the options compare it. With origins, each folded unit's index
// in the text, and one more entry for the end: a half-width kana with its
// half-width voicing mark folds to one character.
QString fold(QStringView text, const Options &options, QList<qsizetype> *origins = nullptr);

// The text looked for, folded once for many lines.
class Pattern
{
public:
    Pattern(QStringView needle, const Options &options);

    bool isEmpty() const { return m_needle.isEmpty(); }

    // Every match in the line that starts at or after from, left to right.
    QList<Match> matchesIn(QStringView line, qsizetype from = 0) const;
    qsizetype countIn(QStringView line) const;
    // The first match that starts at or after from.
    std::optional<Match> firstIn(QStringView line, qsizetype from = 0) const;
    // The last of matchesIn(line) that ends at or before before.
    std::optional<Match> lastIn(QStringView line, qsizetype before) const;
    // The whole text is exactly one match (a selection that is the current match).
    bool matchesWhole(QStringView text) const;

private:
    // Runs found(start, end) for each match, in folded units, until it
    // returns false.
    void scan(QStringView line, qsizetype from, const std::function<bool(Match)> &found) const;

    Options m_options;
    QString m_needle;
    // Kept from line to line, so that folding a line allocates nothing.
    mutable QString m_folded;
    mutable QList<qsizetype> m_origins;
};

// The document as its lines, read one at a time (a copy of every line at
// once would double a large document in memory).
struct Lines {
    qsizetype count = 0;
    std::function<QString(qsizetype)> at;
};

// The first match at or after from; when there is none up to the end, the
// first from the start of the document (wrapped).
std::optional<Found> findNext(const Pattern &pattern, const Lines &lines, Position from);
// The last match that ends at or before before; when there is none back to
// the start, the last one of the document (wrapped).
std::optional<Found> findPrevious(const Pattern &pattern, const Lines &lines, Position before);
// Every match that lies wholly between from and to (to excluded), in order:
// what "replace all" replaces there.
QList<LineMatch> matchesBetween(const Pattern &pattern, const Lines &lines, Position from, Position to);

// The first line (counted from 1) that replacing the matches (in order, as
// matchesBetween() gives them) with replacement would make longer than a
// file may hold, with its bytes in the code page.
std::optional<LineFile::LongLine> lineTooLongAfterReplacing(const QList<LineMatch> &matches, const Lines &lines,
                                                            QStringView replacement);

}  // namespace TextSearch

// What the find bar tells.
namespace TextSearch {

inline const QString WrappedToStart = QStringLiteral("先頭から検索しました");
inline const QString WrappedToEnd = QStringLiteral("末尾から検索しました");
inline const QString NotFound = QStringLiteral("見つかりませんでした");
// The matches of the document and, while a selection is the place that
// "replace all" works in, those within it.
inline QString countText(qsizetype matches, std::optional<qsizetype> inSelection = std::nullopt)
{
    QString text = QStringLiteral("一致：%1件").arg(matches);
    if (inSelection)
        text += QStringLiteral("（選択範囲：%1件）").arg(*inSelection);
    return text;
}
inline QString replacedText(qsizetype replaced, bool inSelection)
{
    return (inSelection ? QStringLiteral("選択範囲で%1件置換しました") : QStringLiteral("%1件置換しました"))
        .arg(replaced);
}

}  // namespace TextSearch
