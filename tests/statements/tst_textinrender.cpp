/*
 * Checks the reader that turns statement markup into a Rendering of paragraphs and styled runs,
 * and the HTML built from that rendering. Most tests read markup, flatten the result with describe
 * into one comparable line, and compare it with an expected string. Others load the produced HTML
 * into a QTextDocument and inspect what Qt lays out: the first visible character's format, the
 * table cell that draws a border line, or the plain text a long look is cut to. Statements from
 * the Textin builders supply realistic input; their first seven characters are dropped before
 * reading, which in the hand-written rows is the "textin=" prefix.
 */
#include "statements/textincompose.h"
#include "statements/textinformat.h"
#include "statements/textinrender.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace TextinRender;

namespace {

// The literals here hold non-ASCII text, so they are decoded as UTF-8 rather than Latin-1.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// A rendering in a line: paragraphs separated by " | ", each its alignment,
// its other paragraph words, and its runs as text[attributes].
QString describe(const Rendering &rendering)
{
    QStringList paragraphs;
    for (const Paragraph &p : rendering.paragraphs) {
        // Indexed by int(p.alignment), so the names must keep the order of the Alignment
        // enumerators.
        static const char *alignments[] = {"left", "right", "centre", "justified"};
        QString text = QString::fromLatin1(alignments[int(p.alignment)]);
        // Zero indents and spacing are left out, so a plain paragraph reads as just its alignment;
        // a hanging indent of 360 shows as " li360 fi-360".
        if (p.leftIndent)
            text += QStringLiteral(" li%1").arg(p.leftIndent);
        if (p.rightIndent)
            text += QStringLiteral(" ri%1").arg(p.rightIndent);
        if (p.firstIndent)
            text += QStringLiteral(" fi%1").arg(p.firstIndent);
        if (p.lineSpacing)
            text += QStringLiteral(" sl%1").arg(p.lineSpacing);
        // Sides are written in the fixed order t, b, l, r and then the kind, so a shadowed box
        // reads "border tblr shadowed".
        if (p.borders.any()) {
            static const char *kinds[] = {"single", "thick", "double", "shadowed"};
            text += QStringLiteral(" border ") + (p.borders.top ? u8("t") : QString()) + (p.borders.bottom ? u8("b") : QString())
                    + (p.borders.left ? u8("l") : QString()) + (p.borders.right ? u8("r") : QString()) + QLatin1Char(' ')
                    + QString::fromLatin1(kinds[int(p.borders.kind)]);
        }
        // The colon always follows the paragraph words, so a paragraph with no runs ends at it, as
        // the border-line rows expect.
        text += QLatin1Char(':');
        for (const Run &r : p.runs) {
            QStringList a;
            if (r.format.bold)
                a << u8("b");
            if (r.format.italic)
                a << u8("i");
            // Entry 0 is empty because Underline::None is skipped; the other entries follow the
            // enumerators' order.
            static const char *underlines[] = {"", "ul", "uldb", "uld"};
            if (r.format.underline != Underline::None)
                a << QString::fromLatin1(underlines[int(r.format.underline)]);
            if (r.format.hidden)
                a << u8("hidden");
            // A zero in size, colour or font means unset and prints nothing, so \cf0 reads as no
            // colour.
            if (r.format.halfPoints)
                a << QStringLiteral("fs%1").arg(r.format.halfPoints);
            if (r.format.colour)
                a << QStringLiteral("cf%1").arg(r.format.colour);
            if (r.format.font)
                a << QStringLiteral("f%1").arg(r.format.font);
            // The mark is appended straight to the kind, giving "jump*" for a jump marked '*'; a
            // null mark adds nothing.
            if (r.hotspot != Hotspot::None)
                a << (r.hotspot == Hotspot::Jump ? u8("jump") : u8("popup")) + (r.hotspotMark.isNull() ? QString() : QString(r.hotspotMark));
            if (r.standIn)
                a << u8("stand-in");
            if (r.button)
                a << u8("button");
            // Each run prints as a space, its text and its bracketed attributes, so a run with
            // none still shows "[]".
            text += QLatin1Char(' ') + r.text + QLatin1Char('[') + a.join(QLatin1Char(' ')) + QLatin1Char(']');
        }
        paragraphs << text;
    }
    return paragraphs.join(QStringLiteral(" | "));
}

// The first visible character's format of a rendering, as Qt lays it out.
QTextCharFormat shownFormat(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    // Blocks and then fragments are walked, and whitespace-only fragments are skipped, so leading
    // spaces or empty paragraphs in the HTML do not decide the result.
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (!it.fragment().text().trimmed().isEmpty())
                return it.fragment().charFormat();
    // With no visible text a default format comes back, whose background brush has Qt::NoBrush.
    return {};
}

}  // namespace

// Each slot with a _data twin runs once per row the twin adds, and QFETCH reads that row's columns
// by name.
class tst_textinrender : public QObject
{
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void groupsShowTheirStandIn_data();
    void groupsShowTheirStandIn();
    void hotspotsAsTheHelpShowsThem_data();
    void hotspotsAsTheHelpShowsThem();
    void linesAreBorderedCells();
    void unknownMarkupIsNeverShown();
    void aLongLookShowsItsBeginning_data();
    void aLongLookShowsItsBeginning();
};

void tst_textinrender::reads_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("rendering");

    // The builder's default size, colour and font words come through unchanged as run attributes.
    QTest::newRow("the plain builder's defaults") << u8(R"({\fs22\cf4\f2\ql 注意})") << u8("left: 注意[fs22 cf4 f2]");
    QTest::newRow("every style, centred") << u8(R"({\b\i\ul\fs28\cf6\f8\qc Warning})")
                                          << u8("centre: Warning[b i ul fs28 cf6 f8]");
    QTest::newRow("right alignment") << u8(R"({\fs16\qr a})") << u8("right: a[fs16]");
    QTest::newRow("no colour word") << u8(R"({\fs22\f2\ql a})") << u8("left: a[fs22 f2]");
    // The single run "ab[]" shows that colour 17 and font 10 are dropped, and that the two pieces,
    // now of equal format, merge into one run.
    QTest::newRow("colour and font out of the tables") << u8(R"({\cf17\f10 a\cf0 b})") << u8("left: ab[]");
    QTest::newRow("escaped braces and backslash") << u8(R"({\fs22 a\{b\}c\\d})") << u8(R"(left: a{b}c\d[fs22])");
    // The two escaped bytes are read together as one character rather than as two.
    QTest::newRow("a code page byte pair") << u8(R"({\'92\'8d})") << u8("left: 注[]");
    QTest::newRow("a Unicode character and its stand-in") << u8(R"(a\u27880?b)") << u8("left: a注b[]");
    QTest::newRow("style switched off") << u8(R"({\b a\b0 b})") << u8("left: a[b] b[]");
    QTest::newRow("plain resets the character") << u8(R"({\b\fs40 a\plain b})") << u8("left: a[b fs40] b[]");
    QTest::newRow("a group's end restores the character") << u8(R"(a{\i b}c)") << u8("left: a[] b[i] c[]");
    // A paragraph end opens a new paragraph but carries over both its alignment and the character
    // style.
    QTest::newRow("paragraph end splits, styles go on")
        << u8(R"({\b\qc a\par b})") << u8("centre: a[b] | centre: b[b]");
    // \pard after \par resets the paragraph words, so the second paragraph falls back to left.
    QTest::newRow("paragraph reset after a paragraph end") << u8(R"(\qc a\par\pard b)") << u8("centre: a[] | left: b[]");
    // Malformed input keeps its text: the text read so far survives unbalanced braces, extra
    // closing braces are ignored, and a trailing backslash is dropped.
    QTest::newRow("unbalanced braces still show their text") << u8(R"({\b a)") << u8("left: a[b]");
    QTest::newRow("too many closing braces") << u8(R"(a}}b)") << u8("left: ab[]");
    QTest::newRow("a backslash at the end is dropped") << u8(R"({a}\)") << u8("left: a[]");
    // Linein with default options gives a top single line; its markup has no text, so the
    // paragraph holds only its border words.
    QTest::newRow("top single line") << Textin::Linein({}).mid(7) << u8("left border t single:");
    QTest::newRow("bottom double line")
        << Textin::Linein({Textin::LinePosition::Bottom, Textin::LineKind::Double}).mid(7) << u8("left border b double:");
    QTest::newRow("left thick line")
        << Textin::Linein({Textin::LinePosition::Left, Textin::LineKind::Thick}).mid(7) << u8("left border l thick:");
    QTest::newRow("shadowed box")
        << Textin::Linein({Textin::LinePosition::Box, Textin::LineKind::Shadowed}).mid(7) << u8("left border tblr shadowed:");
    // A button link shows its label as a button run, followed by its target as a hidden run.
    QTest::newRow("button form shows its label only")
        << Textin::Linkin({.form = Textin::LinkForm::Button, .text = u8("戻る")}).mid(7)
        << u8("left: 戻る[button] ,JumpID(ここにヘルプコンテキストＩＤを入力して下さい)[hidden]");
}

void tst_textinrender::reads()
{
    QFETCH(QString, markup);
    QFETCH(QString, rendering);
    // Each row goes through read and then describe, so a failure message shows both one-line
    // renderings.
    QCOMPARE(describe(read(markup)), rendering);
}

void tst_textinrender::groupsShowTheirStandIn_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("rendering");
    // The format group adds the builder's default size and font words (fs22, f2) to the chosen
    // bold and colour place 6, which reads as cf6.
    QTest::newRow("format group") << Textin::formatStatement({.bold = true, .colourCell = Textin::plainCell(6)})
                                  << u8("left: （選択した文字列）[b fs22 cf6 f2 stand-in]");
    // A hanging indent sets the left indent and a negative first-line indent of the same size.
    QTest::newRow("hanging indent")
        << Textin::indentStatement({.value = 360, .hanging = true}) << u8("left li360 fi-360: （選択した文字列）[stand-in]");
    QTest::newRow("right indent") << Textin::indentStatement({.value = 500, .side = Textin::IndentSide::Right})
                                  << u8("left ri500: （選択した文字列）[stand-in]");
    // Default line-spacing options read as sl300.
    QTest::newRow("line spacing") << Textin::lineSpacingStatement({}) << u8("left sl300: （選択した文字列）[stand-in]");
}

void tst_textinrender::groupsShowTheirStandIn()
{
    QFETCH(QString, statement);
    QFETCH(QString, rendering);
    // The statement must be exactly three lines; the middle line is not passed to readGroup, and
    // the first seven characters of the other two are dropped.
    const QStringList lines = statement.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(describe(readGroup(QStringView(lines[0]).mid(7), QStringView(lines[2]).mid(7))), rendering);
    // The stand-in is marked with a ground of its own.
    QVERIFY(shownFormat(htmlOfStatement(lines)).background().color() != QColor(Qt::white));
    // A format with no brush still reports the default black colour, so the colour check alone
    // would pass; the brush style is checked as well.
    QVERIFY(shownFormat(htmlOfStatement(lines)).background().style() != Qt::NoBrush);
}

void tst_textinrender::hotspotsAsTheHelpShowsThem_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("rendering");
    QTest::addColumn<bool>("underlined");
    QTest::addColumn<QString>("colour");
    // The colour column holds the name QColor::name gives, lower-case #rrggbb; an empty string
    // means no foreground brush at all.
    const QString lightGreen = u8("#80ff80");

    // A jump with underline checked reads as a double underline (uldb) and the mark '*'; the
    // hidden run that follows holds its target and starts with the same mark.
    QTest::newRow("jump, underline checked: underlined in its colour")
        << Textin::Linkin({.text = u8("詳細")}) << u8("left: 詳細[uldb fs22 cf4 jump*] * !JumpID(ここにコンテキストＩＤを入力して下さい)[hidden]")
        << true << lightGreen;
    // With underline unchecked the markup still carries a single underline (ul), but the shown
    // text has none; linkCell(2) is palette place 2, 0xFF0000FF, which QColor names #0000ff.
    QTest::newRow("pop-up, underline unchecked: plain text in its colour")
        << Textin::Linkin({.method = Textin::LinkMethod::Popup, .bold = true, .underline = false,
                           .points = 9, .colourCell = Textin::linkCell(2), .alignment = Textin::Alignment::Centre,
                           .text = u8("用語")})
        << u8("centre: 用語[b ul fs18 cf2 popup%] %!PopupID(ここにコンテキストＩＤを入力して下さい)[hidden]") << false
        << u8("#0000ff");
    // Without a mark, the shown colour falls back to #008000 for jumps and pop-ups alike.
    QTest::newRow("jump without a mark: the help's green")
        << u8(R"(textin={\uldb x}{\v target})") << u8("left: x[uldb jump] target[hidden]") << true << u8("#008000");
    QTest::newRow("pop-up without a mark: green")
        << u8(R"(textin={\ul x}{\v target})") << u8("left: x[ul popup] target[hidden]") << true << u8("#008000");
    // Hidden text with no hotspot before it stays hidden and leaves the visible run without
    // underline or foreground brush.
    QTest::newRow("hidden text without a hotspot before it")
        << u8(R"(textin=a{\v b})") << u8("left: a[] b[hidden]") << false << QString();
}

void tst_textinrender::hotspotsAsTheHelpShowsThem()
{
    QFETCH(QString, statement);
    QFETCH(QString, rendering);
    QFETCH(bool, underlined);
    QFETCH(QString, colour);
    QCOMPARE(describe(read(QStringView(statement).mid(7))), rendering);

    const QString html = htmlOfStatement({statement});
    QTextDocument document;
    document.setHtml(html);
    const QString shown = document.toPlainText();
    // The hidden target is not shown.
    QVERIFY2(!shown.contains(u8("ID(")) && !shown.contains(u8("target")) && !shown.contains(u8("b")), qPrintable(shown));
    const QTextCharFormat f = shownFormat(html);
    QCOMPARE(f.fontUnderline(), underlined);
    // A missing foreground brush maps to an empty name, so it can match an empty colour column.
    QCOMPARE(f.foreground().style() == Qt::NoBrush ? QString() : f.foreground().color().name(), colour);
}

void tst_textinrender::linesAreBorderedCells()
{
    QTextDocument document;
    document.setHtml(htmlOfStatement({Textin::Linein({Textin::LinePosition::Box, Textin::LineKind::Shadowed})}));
    QTextCursor cursor(&document);
    // The test expects the table right after the document's first block; one NextBlock move enters
    // its first cell.
    cursor.movePosition(QTextCursor::NextBlock);
    QTextTable *table = cursor.currentTable();
    QVERIFY(table);
    const QTextTableCellFormat cell = table->cellAt(0, 0).format().toTableCellFormat();
    QVERIFY(cell.topBorder() > 0);
    QVERIFY(cell.leftBorder() > 0);
    // The shadow: right and bottom drawn thicker.
    QVERIFY(cell.rightBorder() > cell.leftBorder());
    QVERIFY(cell.bottomBorder() > cell.topBorder());

    // A Linein with default options draws only a top line, so the cell has a top border and no
    // bottom border style.
    document.setHtml(htmlOfStatement({Textin::Linein({})}));
    cursor = QTextCursor(&document);
    cursor.movePosition(QTextCursor::NextBlock);
    QVERIFY(cursor.currentTable());
    const QTextTableCellFormat top = cursor.currentTable()->cellAt(0, 0).format().toTableCellFormat();
    QVERIFY(top.topBorder() > 0);
    QCOMPARE(top.bottomBorderStyle(), QTextFrameFormat::BorderStyle_None);
}

void tst_textinrender::unknownMarkupIsNeverShown()
{
    // Unknown words such as \rtlch or \lang1041 are dropped, a \* group is dropped with its text,
    // and \~ becomes a no-break space (U+00A0).
    const QString markup = u8(R"({\rtlch\fcs1 \af0 \ltrch\fcs0 \fs22\lang1041\langfe1041 a}{\*\bkmkstart x}b\~c)");
    QCOMPARE(describe(read(markup)), u8("left: a[fs22] b\u00a0c[]"));
    QTextDocument document;
    document.setHtml(toHtml(read(markup)));
    // toRawText keeps the U+00A0 that toPlainText would turn into an ordinary space.
    QCOMPARE(document.toRawText(), u8("ab\u00a0c"));
}

void tst_textinrender::aLongLookShowsItsBeginning_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<bool>("cut");
    const auto times = [](const char *unit, int n) { return QString::fromUtf8(unit).repeated(n); };
    QTest::newRow("short text") << u8("{\\b ") + times("a", 100) + u8("}") << false;
    // Fifty characters below ShownCharacters stays uncut, so the cut begins only past the limit.
    QTest::newRow("just under the limit") << u8("{") + times("a", int(TextinRender::ShownCharacters) - 50) + u8("}") << false;
    // The remaining rows repeat their unit 20000 times, so the cut must hold whether the length
    // comes from one long run, many styled runs, many paragraphs or many buttons.
    QTest::newRow("long text") << u8("{") + times("ab", 20000) + u8("}") << true;
    QTest::newRow("many styled runs") << u8("{") + times("\\b a\\b0 a", 20000) + u8("}") << true;
    QTest::newRow("many paragraphs") << u8("{") + times("\\par ", 20000) + u8("x}") << true;
    QTest::newRow("many buttons") << u8("{") + times("\\b\\{Button a,b\\b0 x", 20000) + u8("}") << true;
}

void tst_textinrender::aLongLookShowsItsBeginning()
{
    QFETCH(QString, markup);
    QFETCH(bool, cut);
    // The markup is given the same "textin=" prefix that the hand-written hotspot statements
    // carry.
    const QString html = TextinRender::htmlOfStatement({u8("textin=") + markup});
    QTextDocument shown;
    shown.setHtml(html);
    const QString text = shown.toPlainText();
    // A cut look ends in an ellipsis (U+2026), and an uncut one must not.
    QCOMPARE(text.endsWith(QChar(0x2026)), cut);
    if (cut) {
        // The limit allows ShownCharacters plus one character for the ellipsis.
        QVERIFY2(text.size() <= TextinRender::ShownCharacters + 1, qPrintable(QString::number(text.size())));
        // What it shows is the look's own beginning.
        QTextDocument full;
        full.setHtml(TextinRender::toHtml(TextinRender::read(QStringView(markup))));
        // chopped(1) drops the ellipsis, so the shown text must be a prefix of the full
        // rendering's plain text.
        QVERIFY(full.toPlainText().startsWith(text.chopped(1)));
    }
}

QTEST_MAIN(tst_textinrender)
#include "tst_textinrender.moc"
