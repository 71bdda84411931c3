/*
 * Checks the text that the Textin statement builders produce for format, indent and line-spacing
 * settings, and the captions shown beside the bars. Each builder test is data-driven. The _data
 * slot pairs a settings value with the expected first line, and the matching slot appends the
 * fixed CRLF tail and compares the whole statement. indentSide walks one IndentState through side
 * changes to check how chooseSide, hanging, hangingEnabled and barReversed relate.
 */
#include "statements/textinformat.h"

#include <QTest>

using namespace Textin;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

}  // namespace

class tst_textinformat : public QObject
{
    Q_OBJECT
private slots:
    void formatStatement_data();
    void formatStatement();
    void indentStatement_data();
    void indentStatement();
    void indentSide();
    void lineSpacingStatement_data();
    void lineSpacingStatement();
    void captions_data();
    void captions();
};

void tst_textinformat::formatStatement_data()
{
    QTest::addColumn<FormatState>("state");
    QTest::addColumn<QString>("firstLine");

    // A default FormatState writes \fs22, \cf1, \f2 and \ql. The size word is twice the point
    // size, as the other rows show, so 22 means 11 points.
    QTest::newRow("opening settings") << FormatState{} << u8(R"x(textin={\fs22\cf1\f2\ql )x");
    // PlainArrow as the colour cell drops the \cf word altogether rather than writing a number.
    QTest::newRow("arrow pressed: no colour word")
        << FormatState{.colourCell = PlainArrow} << u8(R"x(textin={\fs22\f2\ql )x");
    // Words come in a fixed order: styles, size, colour, font, alignment. For example, 20 points
    // is written as \fs40.
    QTest::newRow("bold and underline, place 12, 20 points, Symbol, centred")
        << FormatState{.bold = true, .underline = true, .points = 20, .fontNumber = 7,
                       .colourCell = plainCell(12), .alignment = Alignment::Centre}
        << u8(R"x(textin={\b\ul\fs40\cf12\f7\qc )x");
    // 72 points doubles to \fs144. fontNumber keeps its default, so \f2 still appears.
    QTest::newRow("all styles, right aligned, largest size, place 16")
        << FormatState{.bold = true, .italic = true, .underline = true, .points = 72,
                       .colourCell = plainCell(16), .alignment = Alignment::Right}
        << u8(R"x(textin={\b\i\ul\fs144\cf16\f2\qr )x");
    QTest::newRow("italic alone, smallest size, first font")
        << FormatState{.italic = true, .points = 8, .fontNumber = 1}
        << u8(R"x(textin={\i\fs16\cf1\f1\ql )x");
}

void tst_textinformat::formatStatement()
{
    QFETCH(FormatState, state);
    QFETCH(QString, firstLine);
    // Only the opening line varies. A seltext line and a closing textin=} line always follow it,
    // joined by CRLF.
    QCOMPARE(Textin::formatStatement(state), firstLine + u8("\r\nseltext\r\ntextin=}"));
}

void tst_textinformat::indentStatement_data()
{
    QTest::addColumn<IndentState>("state");
    QTest::addColumn<QString>("firstLine");

    QTest::newRow("opening settings") << IndentState{} << u8(R"x(textin=\li200 )x");
    QTest::newRow("left at 0") << IndentState{.value = 0} << u8(R"x(textin=\li0 )x");
    // A hanging indent adds a first-line word with the value negated, so 360 gives \li360\fi-360.
    QTest::newRow("hanging at 360")
        << IndentState{.value = 360, .hanging = true} << u8(R"x(textin=\li360\fi-360 )x");
    QTest::newRow("hanging at 1000")
        << IndentState{.value = 1000, .hanging = true} << u8(R"x(textin=\li1000\fi-1000 )x");
    QTest::newRow("right at 500")
        << IndentState{.value = 500, .side = IndentSide::Right} << u8(R"x(textin=\ri500 )x");
    QTest::newRow("right at 1000") << IndentState{.value = 1000, .side = IndentSide::Right}
                                   << u8(R"x(textin=\ri1000 )x");
    // The right side writes \ri alone and ignores the hanging flag.
    QTest::newRow("right never hangs, even with a stale hanging flag")
        << IndentState{.value = 500, .side = IndentSide::Right, .hanging = true}
        << u8(R"x(textin=\ri500 )x");
    // Values are held to 0..1000 before writing. 1500 becomes 1000 and, because it still hangs, it
    // also gives \fi-1000.
    QTest::newRow("above the bar's range is held at 1000")
        << IndentState{.value = 1500, .hanging = true} << u8(R"x(textin=\li1000\fi-1000 )x");
    QTest::newRow("below the bar's range is held at 0")
        << IndentState{.value = -10, .side = IndentSide::Right} << u8(R"x(textin=\ri0 )x");
}

void tst_textinformat::indentStatement()
{
    QFETCH(IndentState, state);
    QFETCH(QString, firstLine);
    // Indent and line-spacing statements close with \par\pard instead of a brace.
    QCOMPARE(Textin::indentStatement(state), firstLine + u8("\r\nseltext\r\ntextin=\\par\\pard"));
}

void tst_textinformat::indentSide()
{
    IndentState state{.value = 360, .hanging = true};
    QVERIFY(state.hangingEnabled());
    QVERIFY(!state.barReversed());

    // Moving to the right clears hanging, makes hanging unavailable and reverses the bar, but
    // keeps the value.
    state.chooseSide(IndentSide::Right);
    QVERIFY(!state.hanging);
    QVERIFY(!state.hangingEnabled());
    QVERIFY(state.barReversed());
    QCOMPARE(state.value, 360);

    // Back on the left, hanging stays off but may be chosen again, so the statement carries no \fi
    // word.
    state.chooseSide(IndentSide::Left);
    QVERIFY(!state.hanging);
    QVERIFY(state.hangingEnabled());
    QVERIFY(!state.barReversed());
    QCOMPARE(state.value, 360);
    QCOMPARE(Textin::indentStatement(state),
             u8("textin=\\li360 \r\nseltext\r\ntextin=\\par\\pard"));

    // Choosing left again does not clear a hanging indent that is on.
    state.hanging = true;
    state.chooseSide(IndentSide::Left);
    QVERIFY(state.hanging);
}

void tst_textinformat::lineSpacingStatement_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("firstLine");

    // The opening spacing is 300, and values are held to 200..1000.
    QTest::newRow("opening value") << LineSpacingState{}.value << u8(R"x(textin=\sl300 )x");
    QTest::newRow("lowest") << 200 << u8(R"x(textin=\sl200 )x");
    QTest::newRow("highest") << 1000 << u8(R"x(textin=\sl1000 )x");
    QTest::newRow("below the bar's range is held at 200") << 150 << u8(R"x(textin=\sl200 )x");
    QTest::newRow("above the bar's range is held at 1000") << 1200 << u8(R"x(textin=\sl1000 )x");
}

void tst_textinformat::lineSpacingStatement()
{
    QFETCH(int, value);
    QFETCH(QString, firstLine);
    // The bare int builds a LineSpacingState by brace initialisation, so value is its first
    // member.
    QCOMPARE(Textin::lineSpacingStatement({value}),
             firstLine + u8("\r\nseltext\r\ntextin=\\par\\pard"));
}

void tst_textinformat::captions_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");

    // Each caption appends the number and the twip unit to a fixed label, and only the number
    // changes between rows.
    QTest::newRow("indent at its opening value")
        << indentCaption(IndentState{}.value) << u8("インデント幅：200twip");
    QTest::newRow("indent at 0") << indentCaption(0) << u8("インデント幅：0twip");
    QTest::newRow("line spacing at its opening value")
        << lineSpacingCaption(LineSpacingState{}.value) << u8("行間隔：300twip");
    QTest::newRow("line spacing at 1000") << lineSpacingCaption(1000) << u8("行間隔：1000twip");
}

void tst_textinformat::captions()
{
    QFETCH(QString, caption);
    QFETCH(QString, expected);
    QCOMPARE(caption, expected);
}

// No application object is created, so the builders and captions must work without one.
QTEST_APPLESS_MAIN(tst_textinformat)
#include "tst_textinformat.moc"
