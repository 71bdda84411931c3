/*
 * Checks the three Textin builders by comparing the whole statement each one writes against an
 * expected string: TextinState for plain text, Linein for border lines and Linkin for links and
 * buttons. Each _data function adds one row per case, and the matching test fetches the state and
 * the expected statement and compares them. LineinState::choosePosition is called in sequence in
 * one test, so the order of choices matters there. The kind it leaves and the result of
 * otherKindsEnabled are checked before the statement.
 */
#include "statements/textincompose.h"

#include <QTest>

using namespace Textin;

namespace {

// QString::fromUtf8 reads the bytes as UTF-8, so the Japanese text in the raw literals matches the
// QString the builders return.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// These are the fixed endings that follow the hidden-part mark of every jump and pop-up link
// statement. The jump ending begins with a space and the pop-up ending does not, and the rows
// below rely on that difference.
const QString JumpTail = u8(R"x( !JumpID(ここにコンテキストＩＤを入力して下さい)})x");
const QString PopupTail = u8(R"x(!PopupID(ここにコンテキストＩＤを入力して下さい)})x");

}  // namespace

class tst_textincompose : public QObject
{
    Q_OBJECT
private slots:
    void plainStatement_data();
    void plainStatement();
    void lineStatement_data();
    void lineStatement();
    void linePositionRules_data();
    void linePositionRules();
    void linkStatement_data();
    void linkStatement();
};

void tst_textincompose::plainStatement_data()
{
    QTest::addColumn<TextinPlainState>("state");
    QTest::addColumn<QString>("statement");

    QTest::newRow("opening defaults with a text")
        << TextinPlainState{.text = u8("注意")} << u8(R"x(textin={\fs22\cf4\f2\ql 注意})x");
    // A default state writes \fs22\cf4\f2\ql. The space before the closing brace stays even when
    // the text is empty.
    QTest::newRow("opening defaults with an empty text keep the space")
        << TextinPlainState{} << u8(R"x(textin={\fs22\cf4\f2\ql })x");
    QTest::newRow("all styles, place 6, 14 points, Arial, centred")
        << TextinPlainState{.bold = true, .italic = true, .underline = true, .points = 14,
                            .fontNumber = 8, .colourCell = plainCell(6),
                            .alignment = Alignment::Centre, .text = u8("Warning")}
        << u8(R"x(textin={\b\i\ul\fs28\cf6\f8\qc Warning})x");
    QTest::newRow("bold and underline without italic")
        << TextinPlainState{.bold = true, .underline = true, .text = u8("a")}
        << u8(R"x(textin={\b\ul\fs22\cf4\f2\ql a})x");
    QTest::newRow("italic alone, right aligned")
        << TextinPlainState{.italic = true, .alignment = Alignment::Right, .text = u8("a")}
        << u8(R"x(textin={\i\fs22\cf4\f2\qr a})x");
    QTest::newRow("braces and backslashes are not escaped")
        << TextinPlainState{.text = u8(R"x({a}\b)x")} << u8(R"x(textin={\fs22\cf4\f2\ql {a}\b})x");
    QTest::newRow("smallest size") << TextinPlainState{.points = 8, .text = u8("a")}
                                   << u8(R"x(textin={\fs16\cf4\f2\ql a})x");
    QTest::newRow("largest size") << TextinPlainState{.points = 72, .text = u8("a")}
                                  << u8(R"x(textin={\fs144\cf4\f2\ql a})x");
    // Either arrow cell drops the \cf word entirely. A colour cell from either page writes its
    // place number, with two digits when the place is 16.
    QTest::newRow("plain arrow pressed: no colour word")
        << TextinPlainState{.colourCell = PlainArrow, .text = u8("注意")}
        << u8(R"x(textin={\fs22\f2\ql 注意})x");
    QTest::newRow("link arrow pressed: no colour word")
        << TextinPlainState{.colourCell = LinkArrow} << u8(R"x(textin={\fs22\f2\ql })x");
    QTest::newRow("colour pressed on the link page")
        << TextinPlainState{.colourCell = linkCell(6), .text = u8("a")}
        << u8(R"x(textin={\fs22\cf6\f2\ql a})x");
    QTest::newRow("place 16 is written with two digits")
        << TextinPlainState{.colourCell = plainCell(16), .text = u8("a")}
        << u8(R"x(textin={\fs22\cf16\f2\ql a})x");
    QTest::newRow("place 1 and the last font")
        << TextinPlainState{.fontNumber = 9, .colourCell = plainCell(1), .text = u8("a")}
        << u8(R"x(textin={\fs22\cf1\f9\ql a})x");
}

void tst_textincompose::plainStatement()
{
    QFETCH(TextinPlainState, state);
    QFETCH(QString, statement);
    QCOMPARE(TextinState(state), statement);
}

void tst_textincompose::lineStatement_data()
{
    QTest::addColumn<LineinState>("state");
    QTest::addColumn<QString>("statement");

    // A default LineinState gives the top position and the single kind, written as \brdrt\brdrs.
    QTest::newRow("opening defaults: top single line")
        << LineinState{} << u8(R"x(textin=\pard\brdrt\brdrs\par\pard)x");
    QTest::newRow("bottom double line")
        << LineinState{LinePosition::Bottom, LineKind::Double} << u8(R"x(textin=\pard\brdrb\brdrdb\par\pard)x");
    QTest::newRow("right thick line")
        << LineinState{LinePosition::Right, LineKind::Thick} << u8(R"x(textin=\pard\brdrr\brdrth\par\pard)x");
    QTest::newRow("left shadowed line")
        << LineinState{LinePosition::Left, LineKind::Shadowed} << u8(R"x(textin=\pard\brdrl\brdrsh\par\pard)x");
    // Only the box position writes \box instead of a side word, and it puts a space before \par.
    // The rows after this one show that every kind keeps that space.
    QTest::newRow("box: a space before the paragraph end")
        << LineinState{LinePosition::Box, LineKind::Shadowed} << u8(R"x(textin=\pard\box\brdrsh \par\pard)x");
    QTest::newRow("box with a single kind keeps the space")
        << LineinState{LinePosition::Box, LineKind::Single} << u8(R"x(textin=\pard\box\brdrs \par\pard)x");
    QTest::newRow("box with a thick kind keeps the space")
        << LineinState{LinePosition::Box, LineKind::Thick} << u8(R"x(textin=\pard\box\brdrth \par\pard)x");
    QTest::newRow("box with a double kind keeps the space")
        << LineinState{LinePosition::Box, LineKind::Double} << u8(R"x(textin=\pard\box\brdrdb \par\pard)x");
}

void tst_textincompose::lineStatement()
{
    QFETCH(LineinState, state);
    QFETCH(QString, statement);
    QCOMPARE(Linein(state), statement);
}

// Each row starts from startKind, picks the positions in the listed order, and then checks the
// kind that remains, whether the other kinds are enabled and the statement.
void tst_textincompose::linePositionRules_data()
{
    QTest::addColumn<int>("startKind");
    QTest::addColumn<QList<int>>("positions");  // chosen in this order
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("kindsEnabled");
    QTest::addColumn<QString>("statement");

    QTest::newRow("box forces the shadowed kind")
        << int(LineKind::Single) << QList<int>{int(LinePosition::Box)} << int(LineKind::Shadowed)
        << false << u8(R"x(textin=\pard\box\brdrsh \par\pard)x");
    QTest::newRow("box from a double line")
        << int(LineKind::Double) << QList<int>{int(LinePosition::Box)} << int(LineKind::Shadowed)
        << false << u8(R"x(textin=\pard\box\brdrsh \par\pard)x");
    // Moving from box to top enables the other kinds again but keeps the shadowed kind that box
    // forced. The space is dropped because the position is no longer box.
    QTest::newRow("box then top: kinds enabled, shadowed stays, no space")
        << int(LineKind::Single) << QList<int>{int(LinePosition::Box), int(LinePosition::Top)}
        << int(LineKind::Shadowed) << true << u8(R"x(textin=\pard\brdrt\brdrsh\par\pard)x");
    QTest::newRow("a single border keeps the chosen kind")
        << int(LineKind::Thick) << QList<int>{int(LinePosition::Bottom), int(LinePosition::Left)}
        << int(LineKind::Thick) << true << u8(R"x(textin=\pard\brdrl\brdrth\par\pard)x");
}

void tst_textincompose::linePositionRules()
{
    QFETCH(int, startKind);
    QFETCH(QList<int>, positions);
    QFETCH(int, kind);
    QFETCH(bool, kindsEnabled);
    QFETCH(QString, statement);

    // Only the kind is set here, so the position starts at its default until the loop chooses
    // positions.
    LineinState state{.kind = LineKind(startKind)};
    for (int p : positions)
        state.choosePosition(LinePosition(p));
    QCOMPARE(int(state.kind), kind);
    QCOMPARE(state.otherKindsEnabled(), kindsEnabled);
    QCOMPARE(Linein(state), statement);
}

void tst_textincompose::linkStatement_data()
{
    QTest::addColumn<LinkinState>("state");
    QTest::addColumn<QString>("statement");

    QTest::newRow("jump, opening defaults")
        << LinkinState{.text = u8("詳細")} << u8(R"x(textin={\uldb\cf4\fs22\ql 詳細}{\v*)x") + JumpTail;
    QTest::newRow("jump with an empty text")
        << LinkinState{} << u8(R"x(textin={\uldb\cf4\fs22\ql }{\v*)x") + JumpTail;
    QTest::newRow("pop-up, bold, underline unchecked, place 2, size 9, centred")
        << LinkinState{.method = LinkMethod::Popup, .bold = true, .underline = false, .points = 9,
                       .colourCell = linkCell(2), .alignment = Alignment::Centre, .text = u8("用語")}
        << u8(R"x(textin={\ul\b\cf2\fs18\qc 用語}{\v%)x") + PopupTail;
    QTest::newRow("pop-up with underline checked takes the star")
        << LinkinState{.method = LinkMethod::Popup, .text = u8("用語")}
        << u8(R"x(textin={\ul\cf4\fs22\ql 用語}{\v*)x") + PopupTail;
    QTest::newRow("jump with underline unchecked: percent mark, no underline word")
        << LinkinState{.underline = false, .text = u8("詳細")}
        << u8(R"x(textin={\uldb\cf4\fs22\ql 詳細}{\v%)x") + JumpTail;
    QTest::newRow("bold and italic, right aligned, arrow pressed")
        << LinkinState{.bold = true, .italic = true, .colourCell = LinkArrow,
                       .alignment = Alignment::Right, .text = u8("a")}
        << u8(R"x(textin={\uldb\b\i\fs22\qr a}{\v*)x") + JumpTail;
    QTest::newRow("colour before size: place 16 at 72 points")
        << LinkinState{.points = 72, .colourCell = linkCell(16), .text = u8("a")}
        << u8(R"x(textin={\uldb\cf16\fs144\ql a}{\v*)x") + JumpTail;
    QTest::newRow("colour pressed on the plain page")
        << LinkinState{.points = 8, .colourCell = plainCell(6), .text = u8("a")}
        << u8(R"x(textin={\uldb\cf6\fs16\ql a}{\v*)x") + JumpTail;
    // The text is copied without escaping, so braces and \v inside it pass straight into the
    // statement.
    QTest::newRow("text written unchanged")
        << LinkinState{.text = u8(R"x(}{\v x)x")} << u8(R"x(textin={\uldb\cf4\fs22\ql }{\v x}{\v*)x") + JumpTail;

    // The button form leaves out the colour, style, size and alignment words. Its only inputs are
    // the text and the method, which picks JumpID or PopupID, so the four button rows that follow
    // all share this shape.
    const QString buttonJump =
        u8(R"x(textin=\{{}Button 戻る,JumpID(ここにヘルプコンテキストＩＤを入力して下さい)\)x");
    QTest::newRow("button jump") << LinkinState{.form = LinkForm::Button, .text = u8("戻る")}
                                 << buttonJump;
    QTest::newRow("button jump ignores colour, styles, size and alignment")
        << LinkinState{.form = LinkForm::Button, .bold = true, .italic = true, .underline = false,
                       .points = 72, .colourCell = plainCell(9), .alignment = Alignment::Centre,
                       .text = u8("戻る")}
        << buttonJump;
    QTest::newRow("button jump with an arrow pressed")
        << LinkinState{.form = LinkForm::Button, .colourCell = PlainArrow, .text = u8("戻る")}
        << buttonJump;
    QTest::newRow("button pop-up")
        << LinkinState{.method = LinkMethod::Popup, .form = LinkForm::Button, .text = u8("用語")}
        << u8(R"x(textin=\{{}Button 用語,PopupID(ここにヘルプコンテキストＩＤを入力して下さい)\)x");
    QTest::newRow("button with an empty text")
        << LinkinState{.form = LinkForm::Button}
        << u8(R"x(textin=\{{}Button ,JumpID(ここにヘルプコンテキストＩＤを入力して下さい)\)x");
}

void tst_textincompose::linkStatement()
{
    QFETCH(LinkinState, state);
    QFETCH(QString, statement);
    QCOMPARE(Linkin(state), statement);
}

// The tests run without creating an application object, because none of them shows a widget.
QTEST_APPLESS_MAIN(tst_textincompose)
#include "tst_textincompose.moc"
