/*
 * Checks TextSearch, which finds matches of a Pattern within single lines with optional case and
 * width folding. It also checks stepping to the next or previous match over a Lines source, with
 * wrapping past either end; collecting the matches inside a range; whole-text matching; and
 * GoToLine::parse. Lines pairs a line count with a callback that returns a line's text, and a
 * Position is a line and a column. Results are turned into short strings so that a whole list, or
 * an empty result, is compared in one QCOMPARE.
 */
#include "editor/gotoline.h"
#include "editor/textsearch.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace TextSearch;

namespace {

// Matches written "start+length", separated by spaces: "0+4 10+4".
QString written(const QList<Match> &matches)
{
    QStringList parts;
    for (const Match &m : matches)
        parts << u"%1+%2"_s.arg(m.start).arg(m.length);
    // An empty list gives an empty string, so an expected "" in the data rows means no match.
    return parts.join(u' ');
}

// Writes matches that carry a line number as "line:start+length", separated by spaces: "0:5+5
// 1:8+5".
QString written(const QList<LineMatch> &matches)
{
    QStringList parts;
    for (const LineMatch &m : matches)
        parts << u"%1:%2+%3"_s.arg(m.line).arg(m.match.start).arg(m.match.length);
    return parts.join(u' ');
}

Lines linesOf(const QStringList &lines)
{
    // The lambda captures the list by value, so the Lines stays usable after a temporary list such
    // as linesOf({u"ab"_s, ...}) has gone.
    return {lines.size(), [lines](qsizetype n) { return lines.at(n); }};
}

// "line:start+length", with " (wrapped)" when it went round; "none".
QString written(const std::optional<Found> &found)
{
    if (!found)
        return u"none"_s;
    return u"%1:%2+%3"_s.arg(found->at.line).arg(found->at.match.start).arg(found->at.match.length)
           + (found->wrapped ? u" (wrapped)"_s : QString());
}

const QStringList Document = {
    u"edit=topic"_s,         // 0
    u"textin={Topic one}"_s, // 1
    u"nothing here"_s,       // 2
    u"topic topic"_s,        // 3
};

}  // namespace

class tst_textsearch : public QObject
{
    Q_OBJECT
private slots:
    void matchesInALine_data();
    void matchesInALine();
    void aMatchNeverSpansTwoLines();
    void stepping_data();
    void stepping();
    void wrapsWithinOneLine();
    void matchesBetween_data();
    void matchesBetween();
    void wholeMatch_data();
    void wholeMatch();
    void lineNumberTyped_data();
    void lineNumberTyped();
};

void tst_textsearch::matchesInALine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("foldWidth");
    QTest::addColumn<QString>("expected");

    // With matchCase on, only the lower-case "edit" at column 5 matches; the default folds case
    // and finds all three.
    QTest::newRow("case matters when asked") << u"Edit edit EDIT"_s << u"edit"_s << true << false << u"5+4"_s;
    QTest::newRow("case folded by default") << u"Edit edit EDIT"_s << u"edit"_s << false << false
                                            << u"0+4 5+4 10+4"_s;
    QTest::newRow("full-width letters fold their case too")
        << u"ＴＯＰＩＣ"_s << u"ｔｏｐｉｃ"_s << false << false << u"0+5"_s;
    QTest::newRow("width kept apart by default") << u"ＴＯＰＩＣ topic"_s << u"topic"_s << false << false << u"6+5"_s;
    QTest::newRow("full-width Latin found by half-width")
        << u"ＴＯＰＩＣ topic"_s << u"topic"_s << false << true << u"0+5 6+5"_s;
    QTest::newRow("half-width Latin found by full-width")
        << u"ＴＯＰＩＣ topic"_s << u"ｔｏｐｉｃ"_s << false << true << u"0+5 6+5"_s;
    QTest::newRow("width folded, case kept") << u"ＴＯＰＩＣ topic"_s << u"TOPIC"_s << true << true << u"0+5"_s;
    QTest::newRow("digits both ways") << u"第１２３号 123"_s << u"123"_s << true << true << u"1+3 6+3"_s;
    QTest::newRow("full-width digits") << u"第１２３号 123"_s << u"１２３"_s << true << true << u"1+3 6+3"_s;
    QTest::newRow("katakana found by half-width") << u"ｱｲｳ アイウ"_s << u"ｱｲ"_s << true << true << u"0+2 4+2"_s;
    QTest::newRow("half-width found by katakana") << u"ｱｲｳ アイウ"_s << u"アイ"_s << true << true << u"0+2 4+2"_s;
    // Offsets and lengths are counted in the searched line's own units. The half-width "ｶﾞｲﾄﾞ"
    // takes five units (two letters carry a separate mark), so it is 0+5, while the full-width
    // "ガイド" after the space at 5 is 6+3.
    QTest::newRow("voiced kana: two half-width, one full-width")
        << u"ｶﾞｲﾄﾞ ガイド"_s << u"ガイド"_s << true << true << u"0+5 6+3"_s;
    QTest::newRow("voiced kana found by half-width") << u"ｶﾞｲﾄﾞ ガイド"_s << u"ｶﾞｲﾄﾞ"_s << true << true
                                                     << u"0+5 6+3"_s;
    QTest::newRow("semi-voiced kana") << u"ﾍﾟｰｼﾞ ページ"_s << u"ページ"_s << true << true << u"0+5 6+3"_s;
    // With width folding, a half-width letter and its following mark form one letter, so "ｶ" does
    // not match the start of "ｶﾞ". Without folding, the mark is a separate unit and "ｶ" matches
    // 0+1.
    QTest::newRow("a voiced kana is not its plain kana") << u"ｶﾞ"_s << u"ｶ"_s << true << true << u""_s;
    QTest::newRow("without width folding the marks stand alone") << u"ｶﾞ"_s << u"ｶ"_s << true << false << u"0+1"_s;
    QTest::newRow("lone half-width mark is the full-width mark") << u"ﾞ ゛"_s << u"゛"_s << true << true
                                                                  << u"0+1 2+1"_s;
    QTest::newRow("ideographic space is a space") << u"a　b a b"_s << u"a b"_s << true << true << u"0+3 4+3"_s;
    // Matching resumes after the end of the previous match, so "aa" in "aaaa" gives 0 and 2, not
    // also 1.
    QTest::newRow("no overlapping matches") << u"aaaa"_s << u"aa"_s << true << false << u"0+2 2+2"_s;
    QTest::newRow("match at the line's end") << u"edit=topic"_s << u"topic"_s << true << false << u"5+5"_s;
    QTest::newRow("match at the line's end, folded") << u"edit=ｔｏｐｉｃ"_s << u"TOPIC"_s << false << true
                                                     << u"5+5"_s;
    // "𠀋" lies outside the BMP and takes two UTF-16 units, so "abc" after it starts at 2.
    QTest::newRow("after a character of two units") << u"𠀋abc"_s << u"ABC"_s << false << true << u"2+3"_s;
    QTest::newRow("empty needle finds nothing") << u"abc"_s << u""_s << false << false << u""_s;
    QTest::newRow("needle longer than the line") << u"ab"_s << u"abc"_s << false << true << u""_s;
}

void tst_textsearch::matchesInALine()
{
    QFETCH(QString, line);
    QFETCH(QString, needle);
    QFETCH(bool, matchCase);
    QFETCH(bool, foldWidth);
    QFETCH(QString, expected);
    const Pattern pattern(needle, {.matchCase = matchCase, .foldWidth = foldWidth});
    QCOMPARE(written(pattern.matchesIn(line)), expected);
    // countIn must agree with the size of matchesIn for every row, including those with no match.
    QCOMPARE(pattern.countIn(line), pattern.matchesIn(line).size());
}

void tst_textsearch::aMatchNeverSpansTwoLines()
{
    const Lines lines = linesOf({u"ab"_s, u"cd"_s, u"abcd"_s});
    for (const bool fold : {false, true}) {
        const Pattern pattern(u"bc"_s, {.foldWidth = fold});
        qsizetype count = 0;
        for (qsizetype l = 0; l < lines.count; ++l)
            count += pattern.countIn(lines.at(l));
        QCOMPARE(count, 1);
        QCOMPARE(written(findNext(pattern, lines, {0, 0})), u"2:1+2"_s);
        QCOMPARE(written(findPrevious(pattern, lines, {2, 0})), u"2:1+2 (wrapped)"_s);
    }
}

void tst_textsearch::stepping_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");

    QTest::newRow("next from the start") << true << 0 << 0 << u"0:5+5"_s;
    // From 0:10 the match at 0:5 starts before the place and is passed over; the next one is 1:8.
    QTest::newRow("next behind a match") << true << 0 << 10 << u"1:8+5"_s;
    QTest::newRow("next within a line") << true << 3 << 1 << u"3:6+5"_s;
    QTest::newRow("next at the line's end goes on") << true << 1 << 18 << u"3:0+5"_s;
    QTest::newRow("next past the last wraps") << true << 3 << 11 << u"0:5+5 (wrapped)"_s;
    // After 3:7 the line holds no further match, so the search goes round to 0:5 and reports the
    // wrap.
    QTest::newRow("next past a line's last match goes round") << true << 3 << 7 << u"0:5+5 (wrapped)"_s;
    QTest::newRow("previous before a match") << false << 3 << 6 << u"3:0+5"_s;
    QTest::newRow("previous over lines without one") << false << 3 << 0 << u"1:8+5"_s;
    // findPrevious takes the last match whose end is at or before the place: 0:5+5 ends at 10,
    // which is allowed from 0:10. From 3:9, the match 3:6+5 ends at 11, so 3:0 is taken.
    QTest::newRow("previous ends at or before the place") << false << 0 << 10 << u"0:5+5"_s;
    QTest::newRow("previous inside a match takes the one before") << false << 3 << 9 << u"3:0+5"_s;
    // No match ends by 0:5, so the search goes round to the last match of the document, 3:6.
    QTest::newRow("previous before the first wraps") << false << 0 << 5 << u"3:6+5 (wrapped)"_s;
}

void tst_textsearch::stepping()
{
    QFETCH(bool, forward);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, expected);
    const Pattern pattern(u"topic"_s, {});
    const Lines lines = linesOf(Document);
    const Position at{line, column};
    QCOMPARE(written(forward ? findNext(pattern, lines, at) : findPrevious(pattern, lines, at)), expected);
}

void tst_textsearch::wrapsWithinOneLine()
{
    const Pattern pattern(u"ab"_s, {});
    const Lines lines = linesOf({u"ab ab"_s});
    // A single line wraps onto itself: from 0:4 the only later text holds no "ab", so 0:0 is found
    // wrapped. A line without the needle, or no lines at all, gives none rather than looping.
    QCOMPARE(written(findNext(pattern, lines, {0, 4})), u"0:0+2 (wrapped)"_s);
    QCOMPARE(written(findPrevious(pattern, lines, {0, 1})), u"0:3+2 (wrapped)"_s);
    QCOMPARE(written(findNext(pattern, linesOf({u"ba"_s}), {0, 0})), u"none"_s);
    QCOMPARE(written(findNext(pattern, linesOf({}), {0, 0})), u"none"_s);
}

void tst_textsearch::matchesBetween_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("foldWidth");
    QTest::addColumn<int>("fromLine");
    QTest::addColumn<int>("fromColumn");
    QTest::addColumn<int>("toLine");
    QTest::addColumn<int>("toColumn");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole document") << Document << u"topic"_s << false << 0 << 0 << 3 << 11 << u"0:5+5 1:8+5 3:0+5 3:6+5"_s;
    // Only matches lying wholly inside the range are returned: starting at 0:6 cuts the match
    // 0:5+5, and ending at 3:10 cuts 3:6+5, which ends at 11.
    QTest::newRow("a match cut by the start is left")
        << Document << u"topic"_s << false << 0 << 6 << 3 << 11 << u"1:8+5 3:0+5 3:6+5"_s;
    QTest::newRow("a match cut by the end is left") << Document << u"topic"_s << false << 0 << 0 << 3 << 10
                                                    << u"0:5+5 1:8+5 3:0+5"_s;
    QTest::newRow("within one line") << Document << u"topic"_s << false << 3 << 0 << 3 << 5 << u"3:0+5"_s;
    // Matching starts at the range's start rather than filtering the whole line's matches: from
    // column 1 of "aaa", "aa" is found at 1. Matching the whole line would have given only 0+2,
    // which starts outside the range.
    QTest::newRow("counted from the selection's start")
        << QStringList{u"aaa"_s} << u"aa"_s << false << 0 << 1 << 0 << 3 << u"0:1+2"_s;
    QTest::newRow("nothing in an empty range") << Document << u"topic"_s << false << 2 << 0 << 2 << 12 << u""_s;
    const QStringList widths = {u"ｶﾞｲﾄﾞ ガイド"_s, u"ｶﾞｲﾄﾞ"_s};
    // With folding, both widths of "ガイド" match, each reported in its own length, 5 for the
    // half-width form and 3 for the full-width one.
    QTest::newRow("either width, folded") << widths << u"ガイド"_s << true << 0 << 0 << 1 << 5 << u"0:0+5 0:6+3 1:0+5"_s;
    QTest::newRow("one width, not folded") << widths << u"ガイド"_s << false << 0 << 0 << 1 << 5 << u"0:6+3"_s;
}

void tst_textsearch::matchesBetween()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, needle);
    QFETCH(bool, foldWidth);
    QFETCH(int, fromLine);
    QFETCH(int, fromColumn);
    QFETCH(int, toLine);
    QFETCH(int, toColumn);
    QFETCH(QString, expected);
    const Pattern pattern(needle, {.foldWidth = foldWidth});
    QCOMPARE(written(TextSearch::matchesBetween(pattern, linesOf(lines), {fromLine, fromColumn},
                                                {toLine, toColumn})),
             expected);
}

void tst_textsearch::wholeMatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("the match itself") << u"Topic"_s << true;
    QTest::newRow("its other width") << u"ｔｏｐｉｃ"_s << true;
    QTest::newRow("more than the match") << u"topic "_s << false;
    QTest::newRow("two matches") << u"topictopic"_s << false;
    QTest::newRow("part of it") << u"topi"_s << false;
    QTest::newRow("nothing") << u""_s << false;
}

void tst_textsearch::wholeMatch()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    // matchesWhole is true only when the whole text is exactly one match of the pattern. Case
    // folds by default and width folds here, so "Topic" and "ｔｏｐｉｃ" pass, while a trailing space,
    // a second match or a part of the word fail.
    QCOMPARE(Pattern(u"topic"_s, {.foldWidth = true}).matchesWhole(text), expected);
}

void tst_textsearch::lineNumberTyped_data()
{
    QTest::addColumn<QString>("typed");
    // parse returns an optional; the test maps an empty one to 0 through value_or, and 34 is the
    // last allowed line passed to parse.
    QTest::addColumn<int>("expected");  // 0: refused
    QTest::newRow("a line") << u"12"_s << 12;
    QTest::newRow("the first") << u"1"_s << 1;
    QTest::newRow("the last") << u"34"_s << 34;
    // Surrounding spaces, including the ideographic space, are ignored, but a space between digits
    // is refused.
    QTest::newRow("spaces around") << u" 7　"_s << 7;
    QTest::newRow("full-width digits") << u"１２"_s << 12;
    QTest::newRow("leading zeros") << u"007"_s << 7;
    QTest::newRow("zero") << u"0"_s << 0;
    QTest::newRow("past the last") << u"35"_s << 0;
    QTest::newRow("negative") << u"-1"_s << 0;
    QTest::newRow("a plus sign") << u"+3"_s << 0;
    QTest::newRow("a fraction") << u"1.5"_s << 0;
    QTest::newRow("letters") << u"abc"_s << 0;
    QTest::newRow("a space inside") << u"1 2"_s << 0;
    QTest::newRow("nothing") << u""_s << 0;
    // A number too large for the integer type is refused rather than wrapped into range.
    QTest::newRow("too long for a number") << u"99999999999999999999999"_s << 0;
}

void tst_textsearch::lineNumberTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, expected);
    const auto line = GoToLine::parse(typed, 34);
    QCOMPARE(line.value_or(0), expected);
}

QTEST_APPLESS_MAIN(tst_textsearch)
#include "tst_textsearch.moc"
