/*
 * Tests the line checker and its fixes as plain functions without a window:
 * StatementChecks::checkLine gives the problems of one line of a LineList, check gives those of a
 * whole document, ProblemFixes applies a problem's fix, and nearestForms suggests known spellings.
 * Table rows give a document, the line to check and the problems expected in order, with columns,
 * severity and a piece of the message. Other tests generate every statement and block the builders
 * can write, to prove these raise no problem besides unreplaced placeholders, and replace random
 * lines of random documents to prove that a line's problems depend only on lines within
 * StatementChecks::Reach.
 */
#include "documents/newshortcut.h"
#include "documents/vocabulary.h"
#include "platform/cp932.h"
#include "statements/dialogblock.h"
#include "statements/problemfixes.h"
#include "statements/statementchecks.h"
#include "statements/textincompose.h"
#include "statements/textinformat.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Textin;
using Severity = LineProblem::Severity;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// What a row expects of one problem: its columns, its severity, and a piece
// of its message.
struct Expected
{
    // Columns are in QChar units of the line; an empty says accepts any message, since every
    // string contains the empty one.
    int start;
    int length;
    Severity severity;
    QString says{};
};

// Formats each problem as [start+length severity message] with the severity as its number, for
// failure messages.
QString describe(const QList<LineProblem> &problems)
{
    QStringList parts;
    for (const LineProblem &p : problems)
        parts << QStringLiteral("[%1+%2 %3 %4]").arg(p.start).arg(p.length).arg(int(p.severity)).arg(p.message);
    return parts.join(QLatin1Char(' '));
}

// A document's lines, one a row with its number, so that an empty line shows.
QString numbered(const QStringList &lines)
{
    // Numbers each line so that an empty line still shows as a row in a failure message.
    QStringList rows;
    for (qsizetype i = 0; i < lines.size(); ++i)
        rows << QStringLiteral("  %1: %2").arg(i).arg(lines[i]);
    return rows.join(QLatin1Char('\n'));
}

QString withEscape(const char *before, char byte, const char *after)
{
    // Puts the character at Cp932::EscapeBase plus the byte between two texts; the rows below
    // expect such a character to be reported as a byte kept as read, and uchar keeps bytes of 0x80
    // and above from turning negative where char is signed.
    return u8(before) + QChar(Cp932::EscapeBase + uchar(byte)) + u8(after);
}

// Every statement and block the builders write, one document each, from
// their compose functions over their option tables.
QList<QStringList> builderDocuments(bool replacePlaceholders)
{
    QList<QStringList> documents;
    // With replacePlaceholders the link IDs are filled in, so the link statements are complete;
    // without it they stay for the placeholder test.
    const auto add = [&](QString text) {
        if (replacePlaceholders) {
            text.replace(ContextIdPlaceholder, QStringLiteral("IDH_TOPIC"));
            text.replace(HelpContextIdPlaceholder, QStringLiteral("IDH_HELP"));
        }
        // Splitting on CR LF makes a multi-line block one document of several lines.
        documents << text.split(QStringLiteral("\r\n"));
    };
    const QStringList texts = {QString(), u8("注意"), QStringLiteral("Warning")};
    const Alignment alignments[] = {Alignment::Left, Alignment::Right, Alignment::Centre};
    for (int styles = 0; styles < 8; ++styles)
        for (int points : FontSizes)
            for (int cell = 0; cell < LabelCount; ++cell)
                for (Alignment alignment : alignments) {
                    // Bits of styles give each combination of bold, italic and underline: for
                    // example 5 is bold and underline.
                    const bool bold = styles & 1, italic = styles & 2, underline = styles & 4;
                    // Fonts are numbered from 1 up to the count of fontNames.
                    for (int font = 1; font <= fontNames().size(); ++font)
                        for (const QString &text : texts)
                            add(TextinState({bold, italic, underline, points, font, cell, alignment, text}));
                    for (LinkMethod method : {LinkMethod::Jump, LinkMethod::Popup})
                        for (LinkForm form : {LinkForm::Normal, LinkForm::Button})
                            for (const QString &text : texts)
                                add(Linkin({method, form, bold, italic, underline, points, cell, alignment, text}));
                    // Format groups are generated only for the arrow cell and the cells from
                    // plainCell(PaletteSize) on, in every font.
                    if (cell == PlainArrow || cell >= plainCell(PaletteSize))
                        for (int font = 1; font <= fontNames().size(); ++font)
                            add(formatStatement({bold, italic, underline, points, font, cell, alignment}));
                }
    for (LinePosition position :
         {LinePosition::Top, LinePosition::Bottom, LinePosition::Right, LinePosition::Left, LinePosition::Box})
        for (LineKind kind : {LineKind::Single, LineKind::Thick, LineKind::Double, LineKind::Shadowed})
            add(Linein({position, kind}));
    // Every indent value from the minimum to the maximum on each side, plain and hanging, and
    // every line-spacing value below.
    for (int value = IndentMinimum; value <= IndentMaximum; ++value)
        for (IndentSide side : {IndentSide::Left, IndentSide::Right})
            for (bool hanging : {false, true})
                add(indentStatement({value, side, hanging}));
    for (int value = LineSpacingMinimum; value <= LineSpacingMaximum; ++value)
        add(lineSpacingStatement({value}));

    add(Statements::dialogBlock(false, {}));
    add(Statements::dialogBlock(true, {u8("東京"), u8("大阪")}));
    // Two equal choices, to show that a repeated add line is not a problem.
    add(Statements::dialogBlock(true, {u8("a = b"), u8("a = b")}));
    for (int chosen = 0; chosen < 32; ++chosen)
        for (bool command : {false, true}) {
            NewShortcut::Choices choices{.command = command};
            for (std::size_t i = 0; i < InsertionTargets::Count; ++i)
                choices.targets[i] = chosen & (1 << i);
            add(NewShortcut::text(choices));
        }
    // The words typed at the caret, "ENTER" as the filter lowers it and as
    // uppercase input keeps it, the numbered statements, a comment.
    for (const QString &word : {Vocabulary::Enter.toLower(), Vocabulary::Enter, Vocabulary::Nowpc, Vocabulary::Nowpt,
                                Vocabulary::Nowpk, Vocabulary::Nowpa, Vocabulary::Nowpb, Vocabulary::Seltext,
                                Vocabulary::Seltextline})
        add(word);
    // menubmp from 1 to 9 and word from 0 to 9, the ranges the rules rows accept.
    for (int n = 1; n <= 9; ++n)
        add(Vocabulary::Menubmp + QLatin1Char('=') + QString::number(n));
    for (int n = 0; n <= 9; ++n)
        add(Vocabulary::Word + QLatin1Char('=') + QString::number(n));
    // A comment line whose text holds markup, which the checker skips.
    add(Vocabulary::CommentPrefix + u8("作成者：{a}\\b"));
    add(Vocabulary::StartText);
    return documents;
}

}  // namespace

// Registers Expected so that QList<Expected> can be a QTest data column.
Q_DECLARE_METATYPE(Expected)

class tst_statementchecks : public QObject
{
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void manyProblemsOfOneKindAreFewMarks_data();
    void manyProblemsOfOneKindAreFewMarks();
    void builderStatementsHaveNoProblem();
    void unreplacedPlaceholdersAreTheOnlyProblemOfLinks();
    void fixes_data();
    void fixes();
    void fixingAllOfAKindLeavesOtherLinesAlone();
    void aKindIsFoundOnlyWhereItMayBe();
    void nearestForms_data();
    void nearestForms();
    void aLineDependsOnItsReachOnly();
};

// Each row gives a document, the line checked and its problems in the order checkLine returns
// them; near-miss rows expect none.
void tst_statementchecks::rules_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("line");
    QTest::addColumn<QList<Expected>>("expected");
    using L = QList<Expected>;
    const Severity E = Severity::Error, W = Severity::Warning, N = Severity::Note;

    // Braces of a textin line.
    QTest::newRow("brace left open") << QStringList{u8(R"(textin={\b 見出し)")} << 0
                                     << L{{7, 7, E, u8("「{」が閉じられていません")}};
    QTest::newRow("near miss: escaped brace") << QStringList{u8(R"(textin=\{\b 見出し)")} << 0 << L{};
    QTest::newRow("closing brace without opening") << QStringList{u8(R"(textin=a})")} << 0
                                                   << L{{8, 1, E, u8("対応する「{」がありません")}};
    QTest::newRow("near miss: escaped closing brace") << QStringList{u8(R"(textin=a\})")} << 0 << L{};
    // The backslash pair at columns 7 and 8 escapes itself, so the brace at 9 opens, marked to the
    // end of the line, 2 characters.
    QTest::newRow("an escaped backslash does not escape the brace") << QStringList{u8(R"(textin=\\{a)")} << 0
                                                                    << L{{9, 2, E}};
    // A closing brace with no opening is marked alone at 7; the opening brace at 8 is marked to
    // the line's end, one character.
    QTest::newRow("closing before opening") << QStringList{u8(R"(textin=}{)")} << 0 << L{{7, 1, E}, {8, 1, E}};
    QTest::newRow("line ends inside a control word") << QStringList{u8(R"(textin={\b a}\)")} << 0
                                                     << L{{13, 1, E, u8("「\\」で終わっています")}};
    QTest::newRow("near miss: line ends in an escaped backslash") << QStringList{u8(R"(textin={\b a}\\)")} << 0
                                                                  << L{};
    QTest::newRow("near miss: the button form ends in its backslash")
        << QStringList{u8(R"(textin=\{{}Button 戻る,JumpID(IDH_BACK)\)")} << 0 << L{};
    QTest::newRow("near miss: a comment is not checked") << QStringList{u8(R"('textin={\b)")} << 0 << L{};

    // Control words and their numbers.
    QTest::newRow("misspelt control word") << QStringList{u8(R"(textin={\fz24 a})")} << 0
                                           << L{{8, 5, W, u8("「\\fz」はこのエディタのダイアログボックスが書く制御語ではありません。もしかして\\fs、")}};
    QTest::newRow("near miss: a control word of the language no builder writes")
        << QStringList{u8(R"(textin={\strike\sb120 a})")} << 0 << L{};
    QTest::newRow("colour number outside the palette") << QStringList{u8(R"(textin={\cf99\fs22 a})")} << 0
                                                       << L{{8, 5, W, u8("色の番号99は")}};
    QTest::newRow("colour number 0") << QStringList{u8(R"(textin={\cf0 a})")} << 0 << L{{8, 4, W}};
    QTest::newRow("near miss: the palette's last colour") << QStringList{u8(R"(textin={\cf16 a})")} << 0 << L{};
    QTest::newRow("font number outside the list") << QStringList{u8(R"(textin={\f99 a})")} << 0
                                                  << L{{8, 4, W, u8("フォントの番号99は")}};
    QTest::newRow("near miss: the last font") << QStringList{u8(R"(textin={\f9 a})")} << 0 << L{};
    // Fifty misspelt words of 3 characters are one mark of 150 characters rather than fifty marks.
    QTest::newRow("many misspelt words are one mark") << QStringList{u8(R"(textin={)") + QString(u8(R"(\fz)")).repeated(50) + u8("}")}
                                                      << 0 << L{{8, 150, W, u8("50個")}};

    // What a textin line holds besides its markup.
    QTest::newRow("textin without markup") << QStringList{u8("textin=")} << 0
                                           << L{{0, 7, W, u8("textin=の後ろに何も書かれていません")}};
    QTest::newRow("a statement behind the closing brace") << QStringList{u8(R"(textin={\b a}nowpc)")} << 0
                                                          << L{{13, 5, W, u8("関数「nowpc」")}};
    QTest::newRow("near miss: text behind the closing brace") << QStringList{u8(R"(textin={\b 重要}です)")} << 0 << L{};

    // Three-line groups.
    const QStringList format = {u8(R"(textin={\b\fs22 )"), u8("seltext"), u8("textin=}")};
    QTest::newRow("near miss: format group over three lines, opening") << format << 0 << L{};
    QTest::newRow("near miss: format group over three lines, closing") << format << 2 << L{};
    // The opening line "textin={\b\fs22 " is 16 characters long, marked whole when its group is
    // incomplete.
    QTest::newRow("format group without its closing line")
        << QStringList{format[0], format[1]} << 0 << L{{0, 16, W, u8("書式設定の組が完結していません")}};
    QTest::newRow("format group without its seltext")
        << QStringList{format[0], format[2]} << 0 << L{{0, 16, W, u8("次の行にseltext")}};
    QTest::newRow("closing line without its group") << QStringList{u8("nowpc"), u8("seltext"), u8("textin=}")} << 2
                                                    << L{{7, 1, E, u8("書式設定の組の始めの行がありません")}};
    // The brace of the opening line, "{\b\fs22 " of 9 characters from column 7, stays open when a
    // paragraph end takes the closing line's place.
    QTest::newRow("group closed by a paragraph end leaves its brace open")
        << QStringList{format[0], format[1], u8(R"(textin=\par\pard)")} << 0 << L{{7, 9, E}};
    // The mark runs from column 7 to the end of the opening line, all 7 characters of "{\b {x ".
    QTest::newRow("a group's opening with a brace of its own text left open")
        << QStringList{u8(R"(textin={\b {x )"), format[1], format[2]} << 0 << L{{7, 7, E}};
    const QStringList indent = {u8(R"(textin=\li200 )"), u8("seltext"), u8(R"(textin=\par\pard)")};
    QTest::newRow("near miss: indent group") << indent << 0 << L{};
    QTest::newRow("indent group without its paragraph end")
        << QStringList{indent[0], indent[1], u8("nowpc")} << 0 << L{{0, 14, W, u8("インデントの組")}};
    QTest::newRow("line-spacing group alone") << QStringList{u8(R"(textin=\sl300 )")} << 0
                                              << L{{0, 14, W, u8("行間設定の組")}};

    // Numbers and targets.
    QTest::newRow("menubmp with 0") << QStringList{u8("menubmp=0")} << 0 << L{{8, 1, E, u8("1から9")}};
    QTest::newRow("menubmp with two digits") << QStringList{u8("menubmp=12")} << 0 << L{{8, 2, E}};
    QTest::newRow("menubmp with a full-width digit") << QStringList{u8("menubmp=１")} << 0 << L{{8, 1, E}};
    QTest::newRow("menubmp without a number") << QStringList{u8("menubmp=")} << 0 << L{{0, 8, E}};
    QTest::newRow("near miss: menubmp=9") << QStringList{u8("menubmp=9")} << 0 << L{};
    QTest::newRow("word with a letter") << QStringList{u8("word=x")} << 0 << L{{5, 1, E, u8("0から9")}};
    QTest::newRow("near miss: word=0") << QStringList{u8("word=0")} << 0 << L{};
    QTest::newRow("edit with a misspelt target") << QStringList{u8("edit=topc")} << 0
                                                 << L{{5, 4, E, u8("もしかしてedit=topicですか？")}};
    QTest::newRow("edit with an unknown target") << QStringList{u8("edit=everything")} << 0
                                                 << L{{5, 10, E, u8("title、topic、keyword、akeyword、bkeyword、commandのどれか")}};
    QTest::newRow("near miss: edit=akeyword") << QStringList{u8("edit=akeyword")} << 0 << L{};
    QTest::newRow("command without its shell line") << QStringList{u8("edit=command"), u8("nowpc")} << 0
                                                    << L{{0, 12, E, u8(R"(shell("","")の形の行が必要です)")}};
    QTest::newRow("command at the last line") << QStringList{u8("edit=command")} << 0 << L{{0, 12, E}};
    // The problem belongs to the shell line and covers all 18 of its characters.
    QTest::newRow("shell line of another form") << QStringList{u8("edit=command"), u8("shell(notepad.exe)")} << 1
                                                << L{{0, 18, E, u8("2つの引数")}};
    QTest::newRow("near miss: shell line with a program")
        << QStringList{u8("edit=command"), u8(R"(shell("notepad.exe","a b"))")} << 0 << L{};
    QTest::newRow("near miss: the shell line itself")
        << QStringList{u8("edit=command"), u8(R"(shell("notepad.exe","a b"))")} << 1 << L{};

    // What the save would refuse, and bytes kept as read.
    QTest::newRow("a character the code page cannot hold") << QStringList{u8("'café")} << 0
                                                           << L{{4, 1, E, u8("（U+00E9）")}};
    // The mark starts after "textin={\b ", 11 characters, and is 2 long because the character
    // outside the basic plane is a surrogate pair.
    QTest::newRow("a character outside the basic plane") << QStringList{u8("textin={\\b 😀}")} << 0 << L{{11, 2, E}};
    QTest::newRow("the yen sign would come back as a backslash") << QStringList{u8("'¥100")} << 0 << L{{1, 1, E}};
    QTest::newRow("near miss: a JIS form saved as its Microsoft form") << QStringList{u8("'〜")} << 0 << L{};
    QTest::newRow("a stray byte kept as read") << QStringList{withEscape("'", '\x81', "")} << 0
                                               << L{{1, 1, N, u8("バイト81は")}};
    // Two adjacent kept characters make one note of length 2 whose message names both bytes.
    QTest::newRow("two stray bytes are one note") << QStringList{withEscape("'", '\x80', "") + QChar(0xF7A0)} << 0
                                                  << L{{1, 2, N, u8("バイト80 A0は")}};
    // A kept byte followed by A gets a note and an error at the same column.
    QTest::newRow("a stray byte an edit joined to the next character")
        << QStringList{withEscape("'", '\x81', "A")} << 0
        << L{{1, 1, N}, {1, 1, E, u8("別の文字として読み込まれる")}};

    // Statement words.
    QTest::newRow("misspelt word") << QStringList{u8("nowpx")} << 0
                                   << L{{0, 5, W, u8("もしかしてnowpc、nowpt、nowpk、nowpa、nowpbのどれかですか？")}};
    QTest::newRow("misspelt word with an argument") << QStringList{u8(R"(textn={\b a})")} << 0
                                                    << L{{0, 6, W, u8("もしかしてtextin=ですか？")}};
    QTest::newRow("markup without its word") << QStringList{u8(R"({\b a})")} << 0
                                             << L{{0, 6, W, u8("もしかしてtextin=ですか？")}};
    QTest::newRow("a word far from every known one") << QStringList{u8("xyzzy")} << 0
                                                     << L{{0, 5, W, u8("「xyzzy」はこのエディタで挿入できる関数ではありません。")}};
    QTest::newRow("a word without argument given one") << QStringList{u8("nowpc=1")} << 0
                                                       << L{{0, 6, W, u8("もしかしてnowpcですか？")}};
    QTest::newRow("near miss: ENTER as uppercase input writes it") << QStringList{u8("ENTER")} << 0 << L{};
    QTest::newRow("near miss: seltextline") << QStringList{u8("seltextline")} << 0 << L{};
    // Leading blanks are marked themselves, two ASCII spaces here and one ideographic space below.
    QTest::newRow("statement after spaces") << QStringList{u8("  nowpc")} << 0 << L{{0, 2, W, u8("行の先頭")}};
    QTest::newRow("statement after an ideographic space") << QStringList{u8("　textin={a}")} << 0 << L{{0, 1, W}};
    QTest::newRow("near miss: an empty line") << QStringList{QString()} << 0 << L{};
    QTest::newRow("near miss: a line of spaces") << QStringList{u8("   ")} << 0 << L{};

    // Blanks at the end of a statement.
    QTest::newRow("blank behind a target") << QStringList{u8("edit=topic ")} << 0
                                           << L{{10, 1, W, u8("行末に空白があります")}};
    // Both the ideographic and the ASCII space count, one mark of 2 from column 5.
    QTest::newRow("blanks behind a word") << QStringList{u8("nowpc　 ")} << 0 << L{{5, 2, W, u8("行末に空白があります")}};

    // The dialog block.
    const QStringList combo = {u8("add=東京"), u8("add=大阪"), u8("dialog=combbox"), u8("data")};
    QTest::newRow("near miss: combo-box block, first add") << combo << 0 << L{};
    QTest::newRow("near miss: combo-box block, last add") << combo << 1 << L{};
    QTest::newRow("add lines followed by data alone") << QStringList{combo[0], combo[3]} << 0
                                                      << L{{0, 6, W, u8("dialog=combboxとdataの行が必要です")}};
    // Of a run of add lines only the last is marked, when the line after it is not the dialog
    // line.
    QTest::newRow("only the last add line of a run is marked") << QStringList{combo[0], combo[1]} << 1
                                                               << L{{0, 6, W}};
    QTest::newRow("near miss: add followed by add") << QStringList{combo[0], combo[1]} << 0 << L{};
    QTest::newRow("add lines before a text box") << QStringList{combo[0], u8("dialog=TextBox"), u8("data")} << 0
                                                 << L{{0, 6, W}};
    QTest::newRow("dialog without data") << QStringList{u8("dialog=TextBox"), u8("nowpc")} << 0
                                         << L{{0, 14, W, u8("dataが必要です")}};
    QTest::newRow("near miss: dialog=TextBox after data")
        << QStringList{combo[1], combo[2], combo[3], u8("dialog=TextBox"), u8("data")} << 3 << L{};
    QTest::newRow("dialog in lower case") << QStringList{u8("dialog=textbox"), u8("data")} << 0
                                          << L{{0, 14, W, u8("もしかしてdialog=TextBoxですか？")}};

    QTest::newRow("data without its dialog line") << QStringList{u8("nowpc"), u8("data")} << 1
                                                  << L{{0, 4, W, u8("dataの前の行にはdialog=TextBoxかdialog=combboxが必要です")}};
    QTest::newRow("near miss: data of a combo-box block") << combo << 3 << L{};
    QTest::newRow("combo box without add lines") << QStringList{u8("nowpc"), u8("dialog=combbox"), u8("data")} << 1
                                                 << L{{0, 14, W, u8("add=の行が必要です")}};
    QTest::newRow("near miss: the combo box of a block") << combo << 2 << L{};
    QTest::newRow("shell line without edit=command") << QStringList{u8("nowpc"), u8(R"(shell("",""))")} << 1
                                                     << L{{0, 12, W, u8("edit=commandの次の行に")}};

    // Placeholders left by the link builder.
    const QString jump = Linkin({.text = u8("詳細")});
    // The mark starts where the builder put the placeholder, found with indexOf.
    QTest::newRow("placeholder of a jump") << QStringList{jump} << 0
                                           << L{{int(jump.indexOf(ContextIdPlaceholder)), 19, W, u8("コンテキストＩＤがまだ入力されていません")}};
    const QString button = Linkin({.form = LinkForm::Button, .text = u8("戻る")});
    QTest::newRow("placeholder of a button") << QStringList{button} << 0
                                             << L{{int(button.indexOf(HelpContextIdPlaceholder)), 22, W}};
    QTest::newRow("near miss: placeholder replaced")
        << QStringList{u8(R"(textin={\uldb\cf4\fs22\ql 詳細}{\v* !JumpID(IDH_DETAIL)})")} << 0 << L{};
    QTest::newRow("near miss: placeholder in a comment")
        << QStringList{QStringLiteral("'") + ContextIdPlaceholder} << 0 << L{};

    // Numbers left out, links without their target.
    QTest::newRow("size word without its number") << QStringList{u8(R"(textin={\fs 見出し})")} << 0
                                                  << L{{8, 3, W, u8("「\\fs」の後ろに文字の大きさ")}};
    QTest::newRow("colour word without its number") << QStringList{u8(R"(textin={\b\cf 見出し})")} << 0
                                                    << L{{10, 3, W, u8("「\\cf」の後ろに色の番号")}};
    QTest::newRow("near miss: size with its number") << QStringList{u8(R"(textin={\fs24 見出し})")} << 0 << L{};
    QTest::newRow("textin followed by a blank only") << QStringList{u8("textin= ")} << 0
                                                     << L{{0, 8, W, u8("textin=の後ろに何も書かれていません")}};
    QTest::newRow("near miss: textin of a blank between words") << QStringList{u8("textin=a b")} << 0 << L{};
    QTest::newRow("link without its hidden group") << QStringList{u8(R"(textin={\uldb 詳細})")} << 0
                                                   << L{{7, 10, W, u8("リンク先のコンテキストＩＤを書いた")}};
    QTest::newRow("link followed by text, not its target") << QStringList{u8(R"(textin={\uldb 詳細}です)")} << 0
                                                           << L{{7, 10, W}};
    QTest::newRow("near miss: link with its target") << QStringList{u8(R"(textin={\uldb 詳細}{\v IDH_X})")} << 0 << L{};
    QTest::newRow("near miss: underlined text needs no target") << QStringList{u8(R"(textin={\ul 詳細})")} << 0 << L{};

    // Typed with the input method still on.
    QTest::newRow("full-width statement word") << QStringList{u8("ｎｏｗｐｃ")} << 0
                                               << L{{0, 5, E, u8("「ｎｏｗｐｃ」は全角で書かれています。関数の記号は半角で「nowpc」と書きます。")}};
    QTest::newRow("full-width equals sign") << QStringList{u8("edit＝topic")} << 0 << L{{4, 1, E, u8("「=」")}};
    // Full-width letters, equals sign, brace and backslash form one mark of 10 from column 0; the
    // full-width closing brace at 14 is a second mark, with the heading between them left alone.
    QTest::newRow("full-width textin and markup") << QStringList{u8("ｔｅｘｔｉｎ＝｛＼ｂ 見出し｝")} << 0
                                                  << L{{0, 10, E}, {14, 1, E}};
    QTest::newRow("full-width braces around half-width markup") << QStringList{u8(R"(textin=｛\b 見出し｝)")} << 0
                                                                << L{{7, 1, E}, {14, 1, E}};
    // After "textin={\b\fs" the digits start at column 13.
    QTest::newRow("full-width digits of a size") << QStringList{u8(R"(textin={\b\fs２４ 見出し})")} << 0
                                                 << L{{13, 2, E, u8("「２４」")}};
    QTest::newRow("full-width backslash") << QStringList{u8(R"(textin={＼b 重要}です)")} << 0 << L{{8, 1, E}};
    QTest::newRow("yen sign typed for the backslash") << QStringList{u8(R"(textin={￥b 重要})")} << 0 << L{{8, 1, E}};
    QTest::newRow("full-width comment quote") << QStringList{u8("’コメント")} << 0 << L{{0, 1, E}};
    // The full-width underscore of the ID sits at column 24.
    QTest::newRow("full-width context ID") << QStringList{u8(R"(textin={\uldb 詳細}{\v IDH＿TOP})")} << 0
                                           << L{{24, 1, E}};
    QTest::newRow("full-width menubmp number") << QStringList{u8("menubmp=１")} << 0 << L{{8, 1, E, u8("全角")}};
    QTest::newRow("near miss: full-width text after a half-width word") << QStringList{u8(R"(textin={\bＡＢＣ})")} << 0 << L{};
    QTest::newRow("near miss: full-width braces as text") << QStringList{u8("textin=｛見出し｝")} << 0 << L{};
    QTest::newRow("near miss: full-width text and blank") << QStringList{u8(R"(textin={\b 「重要」の　説明}です)")} << 0 << L{};
    QTest::newRow("near miss: a choice of add= is text") << QStringList{u8("add=ＡＢＣ"), u8("dialog=combbox"), u8("data")}
                                                         << 0 << L{};
    QTest::newRow("near miss: a full-width word in a comment") << QStringList{u8("'ｎｏｗｐｃ")} << 0 << L{};
    QTest::newRow("near miss: a program's name is text")
        << QStringList{u8("edit=command"), u8(R"(shell("ｎｏｔｅ.exe",""))")} << 1 << L{};
}

void tst_statementchecks::fixes_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("line");
    // The document after applying the first fix of the line's first problem that has a fix.
    QTest::addColumn<QStringList>("fixed");  // after the first fix of the line's first problem that has one

    const auto row = [](const char *name, const char *broken, const char *fixed) {
        QTest::newRow(name) << QStringList{u8(broken)} << 0 << QStringList{u8(fixed)};
    };
    row("full-width word", "ｎｏｗｐｃ", "nowpc");
    row("full-width equals sign", "edit＝topic", "edit=topic");
    row("full-width textin", "ｔｅｘｔｉｎ＝｛＼ｂ 見出し｝", R"(textin={\b 見出し})");
    row("full-width braces", "textin=｛\\b 見出し｝", R"(textin={\b 見出し})");
    row("full-width size digits", R"(textin={\b\fs２４ 見出し})", R"(textin={\b\fs24 見出し})");
    row("full-width comment", "’コメント", "'コメント");
    row("full-width context ID", R"(textin={\uldb 詳細}{\v IDH＿TOP})", R"(textin={\uldb 詳細}{\v IDH_TOP})");
    row("full-width backslash, text after", R"(textin={＼b 重要}です)", R"(textin={\b 重要}です)");
    row("full-width target", "edit=ｔｏｐｉｃ", "edit=topic");
    row("full-width menubmp", "ｍｅｎｕｂｍｐ＝３", "menubmp=3");
    row("misspelt control word", R"(textin={\fz24 a})", R"(textin={\fs24 a})");
    row("misspelt word", "nowpx", "nowpc");
    row("markup without its word", R"({\b a})", R"(textin={\b a})");
    row("misspelt target", "edit=topc", "edit=topic");
    row("misspelt dialog kind", "dialog=textbox", "dialog=TextBox");
    row("blanks in front", "  nowpc", "nowpc");
    row("blank at the end", "edit=topic　", "edit=topic");
    row("backslash at the end", R"(textin={\b a}\)", R"(textin={\b a}\\)");
    row("stray closing brace", "textin=a}", R"(textin=a\})");
    row("brace left open", R"(textin={\b 見出し)", R"(textin={\b 見出し})");
    // The fix adds a hidden group holding a prompt text where the ID belongs.
    row("link without target", R"(textin={\uldb 詳細})",
        "textin={\\uldb 詳細}{\\v ここにコンテキストＩＤを入力して下さい}");
    QTest::newRow("dialog without data") << QStringList{u8("dialog=TextBox")} << 0
                                         << QStringList{u8("dialog=TextBox"), u8("data")};
    QTest::newRow("command without shell") << QStringList{u8("edit=command")} << 0
                                           << QStringList{u8("edit=command"), u8(R"(shell("",""))")};
    // A statement behind a closing brace is split off onto a line of its own.
    QTest::newRow("statement behind a group") << QStringList{u8(R"(textin={\b a}nowpc)")} << 0
                                              << QStringList{u8(R"(textin={\b a})"), u8("nowpc")};
    QTest::newRow("full-width shell line") << QStringList{u8("edit=command"), u8("shell（”notepad.exe”，””）")} << 1
                                           << QStringList{u8("edit=command"), u8(R"(shell("notepad.exe",""))")};
}

void tst_statementchecks::fixes()
{
    QFETCH(QStringList, lines);
    QFETCH(int, line);
    QFETCH(QStringList, fixed);

    const QList<LineProblem> problems = StatementChecks::checkLine(LineList(lines), line);
    const auto withFix = std::find_if(problems.begin(), problems.end(), [](const LineProblem &p) { return !p.fixes.isEmpty(); });
    QVERIFY2(withFix != problems.end(), qPrintable(describe(problems)));
    // applied takes pairs of a line number and one of its fixes and returns the new lines, which
    // may be more than the old.
    const QStringList made = ProblemFixes::applied(lines, {{line, withFix->fixes.first()}});
    QCOMPARE(made, fixed);
    // What a fix makes is what the checks want: no problem of its kind stays.
    for (const LineProblem &p : StatementChecks::check(made))
        QVERIFY2(p.kind != withFix->kind || p.kind == StatementChecks::Kinds::LinkTarget, qPrintable(p.message));
}

void tst_statementchecks::aKindIsFoundOnlyWhereItMayBe()
{
    // Every problem of the rule and fix tables is on a line that may hold
    // its kind, so fixing all of a kind passes over none.
    int seen = 0;
    QList<QStringList> documents;
    const QStringList samples = {
        u8("ｎｏｗｐｃ"), u8("edit＝topic"), u8("  nowpc"), u8("edit=topic "), u8("edit=topc"), u8("dialog=textbox"),
        u8("menubmp=0"), u8("word=x"), u8(R"(textin={\fz24 a})"), u8(R"(textin={\cf99 a})"), u8(R"(textin={\f99 a})"),
        u8(R"(textin={\fs a})"), u8("textin= "), u8(R"(textin={\uldb a})"), u8("textin=a}"), u8(R"(textin={\b a)"),
        u8(R"(textin={\b a}\)"), u8(R"(textin={\b a}nowpc)"), u8("textin=}"), u8(R"(textin=\li200 )"),
        u8(R"(textin={\b )"), u8("add=a"), u8("data"), u8("dialog=combbox"), u8("edit=command"),
        u8("shell(x)"), u8("nowpx"), u8(R"({\b a})"), u8("'café"), ContextIdPlaceholder,
        QStringLiteral("textin=") + ContextIdPlaceholder};
    // Each sample is checked alone, between nowpc and seltext, and after edit=command, so kinds
    // that depend on a neighbouring line are reported too.
    for (const QString &line : samples)
        documents << QStringList{line} << QStringList{u8("nowpc"), line, u8("seltext")} << QStringList{u8("edit=command"), line};
    for (const QStringList &lines : documents) {
        const LineList list(lines);
        for (qsizetype l = 0; l < lines.size(); ++l)
            for (const LineProblem &p : StatementChecks::checkLine(list, l)) {
                ++seen;
                // mayHave must accept each kind on the line where it was reported, or fixing all
                // of a kind would skip that line.
                QVERIFY2(StatementChecks::mayHave(p.kind, lines[l]), qPrintable(p.kind + u' ' + lines[l]));
            }
    }
    // Guards against the loop passing without checking many problems.
    QVERIFY(seen > 50);
    QVERIFY(!StatementChecks::mayHave(StatementChecks::Kinds::DialogData, u8("edit=topic")));
    QVERIFY(!StatementChecks::mayHave(StatementChecks::Kinds::FullWidth, u8(R"(textin={\b 見出し})")));
}

void tst_statementchecks::fixingAllOfAKindLeavesOtherLinesAlone()
{
    const QStringList lines = {u8("ｎｏｗｐｃ"), u8(R"(textin={\b 「重要」　です})"), u8("ｔｅｘｔｉｎ＝｛＼ｂ 見出し｝"),
                               u8("  edit=ｔｏｐｉｃ"), u8("’メモ"), u8("nowpx")};
    const LineList list(lines);
    const auto check = [&](qsizetype l) { return StatementChecks::checkLine(list, l); };
    // fixesOfKind collects the FullWidth fixes of every line through the check function given.
    const QList<ProblemFixes::LineFix> fixes = ProblemFixes::fixesOfKind(list, check, StatementChecks::Kinds::FullWidth);
    const QStringList made = ProblemFixes::applied(lines, fixes);
    QCOMPARE(made, (QStringList{u8("nowpc"), lines[1], u8(R"(textin={\b 見出し})"), u8("  edit=topic"), u8("'メモ"),
                                u8("nowpx")}));
    // Blanks in front are another kind: left for their own fix.
    const LineList madeList(made);
    const QStringList blanks = ProblemFixes::applied(made, ProblemFixes::fixesOfKind(madeList, [&](qsizetype l) {
        return StatementChecks::checkLine(madeList, l); }, StatementChecks::Kinds::LeadingBlank));
    QCOMPARE(blanks[3], u8("edit=topic"));
    QCOMPARE(blanks.size(), made.size());
}

void tst_statementchecks::rules()
{
    QFETCH(QStringList, lines);
    QFETCH(int, line);
    QFETCH(QList<Expected>, expected);

    const QList<LineProblem> problems = StatementChecks::checkLine(LineList(lines), line);
    // On a count mismatch the message lists every problem found.
    QVERIFY2(problems.size() == expected.size(), qPrintable(describe(problems)));
    for (qsizetype i = 0; i < problems.size(); ++i) {
        const LineProblem &p = problems[i];
        const Expected &e = expected[i];
        QCOMPARE(p.line, line);
        QCOMPARE(p.start, e.start);
        QCOMPARE(p.length, e.length);
        QCOMPARE(p.severity, e.severity);
        QVERIFY2(p.message.contains(e.says), qPrintable(p.message));
        // Each message ends with a Japanese full stop or question mark.
        QVERIFY(p.message.endsWith(u8("。")) || p.message.endsWith(u8("？")));
    }
}

void tst_statementchecks::manyProblemsOfOneKindAreFewMarks_data()
{
    // How many marks a line gets, and where the last one starts and ends, with a piece of its
    // message.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("marks");
    QTest::addColumn<int>("lastStart");  // the last mark: where it starts and ends
    QTest::addColumn<int>("lastEnd");
    QTest::addColumn<QString>("lastSays");

    // A kept-byte character, as withEscape builds it, for byte 0x80.
    const QString kept(QChar(Cp932::EscapeBase + 0x80));
    const auto repeated = [](const QString &unit, int times) {
        QString s;
        for (int i = 0; i < times; ++i)
            s += unit;
        return s;
    };
    // 5000 braces make one mark from column 7 to 5007, the end being start plus length.
    QTest::newRow("a line of open braces") << u8("textin=") + QString(5000, u'{') << 1 << 7 << 5007 << u8("5000個");
    QTest::newRow("a line of closing braces") << u8("textin=") + QString(5000, u'}') << 1 << 7 << 5007 << u8("5000個");
    // "}a" 5000 times: three runs marked apart, the rest as one.
    QTest::newRow("closing braces apart") << u8("textin=") + repeated(u8("}a"), 5000) << 4 << 13 << 10006
                                          << u8("4997個");
    QTest::newRow("open braces apart: one mark to the line's end") << u8("textin=") + repeated(u8("{a"), 5000) << 1 << 7
                                                                    << 10007 << u8("5000個");
    QTest::newRow("bytes kept as read") << u8("'") + QString(5000, kept[0]) << 1 << 1 << 5001 << u8("5000バイト");
    // Kept bytes at 1, 3, 5 and on; the fourth mark runs from 7 to 10000, after the last byte at
    // 9999.
    QTest::newRow("bytes apart") << u8("'") + repeated(kept + u8("a"), 5000) << 4 << 7 << 10000 << u8("4997バイト");
    // Each unit is taken as 24 characters: the fourth placeholder starts after three units and
    // "{\v ", at 83, and the last ends just before the final "}", at 12006.
    QTest::newRow("placeholders") << u8("textin=") + repeated(u8("{\\v ") + ContextIdPlaceholder + u8("}"), 500) << 4
                                  << 7 + 3 * 24 + 4 << 7 + 500 * 24 - 1 << u8("497個");
}

void tst_statementchecks::manyProblemsOfOneKindAreFewMarks()
{
    QFETCH(QString, line);
    QFETCH(int, marks);
    QFETCH(int, lastStart);
    QFETCH(int, lastEnd);
    QFETCH(QString, lastSays);

    const QList<LineProblem> problems = StatementChecks::checkLine(LineList({line}), 0);
    // The message is cut to 2000 characters, since these lines are thousands long.
    QVERIFY2(problems.size() == marks, qPrintable(describe(problems).left(2000)));
    QCOMPARE(problems.last().start, lastStart);
    QCOMPARE(problems.last().end(), lastEnd);
    QVERIFY2(problems.last().message.contains(lastSays), qPrintable(problems.last().message));
}

void tst_statementchecks::builderStatementsHaveNoProblem()
{
    const QList<QStringList> documents = builderDocuments(true);
    // The count confirms that the generation loops ran over all their tables.
    QVERIFY(documents.size() > 200000);
    for (const QStringList &lines : documents) {
        const QList<LineProblem> problems = StatementChecks::check(lines);
        QVERIFY2(problems.isEmpty(), qPrintable(lines.join(QLatin1Char('|')) + QStringLiteral(": ") + describe(problems)));
    }
}

void tst_statementchecks::unreplacedPlaceholdersAreTheOnlyProblemOfLinks()
{
    int links = 0;
    for (const QStringList &lines : builderDocuments(false)) {
        const QList<LineProblem> problems = StatementChecks::check(lines);
        const bool hasPlaceholder = lines.join(QString()).contains(ContextIdPlaceholder)
                                    || lines.join(QString()).contains(HelpContextIdPlaceholder);
        // A document with a placeholder has exactly one problem and every other document none.
        QCOMPARE(problems.size(), hasPlaceholder ? 1 : 0);
        if (hasPlaceholder) {
            ++links;
            QCOMPARE(problems[0].severity, Severity::Warning);
            // The warning's columns must cover the placeholder text itself.
            const QString marked = lines[problems[0].line].mid(problems[0].start, problems[0].length);
            QVERIFY(marked == ContextIdPlaceholder || marked == HelpContextIdPlaceholder);
        }
    }
    QVERIFY(links > 1000);
}

void tst_statementchecks::nearestForms_data()
{
    // The known forms nearestForms returns for a typed form, all those at the smallest distance,
    // in the order given.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("nearest");
    QTest::newRow("one letter missing") << u8("textn=") << QStringList{u8("textin=")};
    QTest::newRow("two letters swapped") << u8("ntext=") << QStringList{};
    QTest::newRow("capital first letter") << u8("Textin=") << QStringList{u8("textin=")};
    QTest::newRow("one letter wrong, five equally near") << u8("nowpz")
                                                         << QStringList{u8("nowpc"), u8("nowpt"), u8("nowpk"), u8("nowpa"), u8("nowpb")};
    QTest::newRow("nearest of two distances wins") << u8("seltextlin") << QStringList{u8("seltextline")};
    QTest::newRow("two edits away") << u8("nowp") << QStringList{u8("nowpc"), u8("nowpt"), u8("nowpk"), u8("nowpa"), u8("nowpb")};
    QTest::newRow("the word of enter in capitals") << u8("ENTR") << QStringList{u8("ENTER")};
    QTest::newRow("shell without its parenthesis") << u8("shel(") << QStringList{u8("shell(")};
    // Too far from every form, no suggestion is returned; a known form returns itself.
    QTest::newRow("three edits are too far") << u8("txt=") << QStringList{};
    QTest::newRow("a known form is its own nearest") << u8("data") << QStringList{u8("data")};
}

void tst_statementchecks::nearestForms()
{
    QFETCH(QString, form);
    QFETCH(QStringList, nearest);
    QCOMPARE(StatementChecks::nearestForms(form), nearest);
}

void tst_statementchecks::aLineDependsOnItsReachOnly()
{
    // Lines from every rule; a line's problems must not change when a line
    // farther away than the reach changes. Checked over random documents,
    // one seed each, counted up from BRVN_CHECKS_SEED (0 when unset), so
    // that the seed a failure names repeats it as the first document.
    const QStringList pool = {u8(R"(textin={\b )"), u8("seltext"), u8("textin=}"), u8(R"(textin=\li20 )"),
                              u8(R"(textin=\par\pard)"), u8("add=a"), u8("dialog=combbox"), u8("data"),
                              u8("edit=command"), u8(R"(shell("",""))"), u8("shell(x)"), u8("nowpc"),
                              u8("textin={a}}"), u8("'c"), QString()};
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number.
    const quint32 firstSeed = quint32(qEnvironmentVariableIntValue("BRVN_CHECKS_SEED"));
    for (int round = 0; round < 3000; ++round) {
        const quint32 seed = firstSeed + quint32(round);
        QRandomGenerator random(seed);
        QStringList lines;
        // From 3 to 10 lines, since bounded(8) gives 0 to 7.
        const int count = 3 + random.bounded(8);
        for (int i = 0; i < count; ++i)
            lines << pool[random.bounded(pool.size())];
        const int line = random.bounded(count);
        const QList<LineProblem> before = StatementChecks::checkLine(LineList(lines), line);
        QStringList changed = lines;
        // Only lines farther than Reach from the checked line are replaced, each with a random
        // pool line that may be the same as before.
        for (int i = 0; i < count; ++i)
            if (std::abs(i - line) > StatementChecks::Reach)
                changed[i] = pool[random.bounded(pool.size())];
        const QList<LineProblem> after = StatementChecks::checkLine(LineList(changed), line);
        // The message names the seed, so setting BRVN_CHECKS_SEED to it makes the failing document
        // the first one.
        QVERIFY2(after == before,
                 qPrintable(QStringLiteral("seed %1: the problems of line %2 change with lines out of its reach\n"
                                           "%3\nproblems: %4\nchanged to\n%5\nproblems: %6")
                                .arg(seed)
                                .arg(line)
                                .arg(numbered(lines), describe(before), numbered(changed), describe(after))));
    }
}

QTEST_GUILESS_MAIN(tst_statementchecks)
#include "tst_statementchecks.moc"
