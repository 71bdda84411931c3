/*
 * Checks that Keystrokes::parse turns a typed sequence into Stroke values, and that
 * Keystrokes::literal escapes text so that parse gives the text back as plain characters. A caret
 * followed by a letter becomes a control stroke carrying the capital letter, so "^v" and "^V" give
 * the same stroke. {BS} and {ENTER} become their keys. Braces escape a sign, and an unknown name
 * in braces stays as text. The helpers below build the expected lists, so each row can be written
 * as one short expression.
 */
#include "editor/keystrokes.h"

#include <QTest>

using Keystrokes::Stroke;
using Strokes = QList<Stroke>;

namespace {
// Makes one Character stroke for each UTF-16 unit, because iterating a QString yields QChar. Rows
// such as "'注意" therefore expect one stroke per kanji, since both lie in the BMP.
Strokes chars(const QString &s)
{
    Strokes out;
    for (QChar c : s)
        out.append({Stroke::Character, c});
    return out;
}
// Takes the letter as given; the rows pass capitals because parse gives a capital for either case
// of letter after the caret.
Stroke ctrl(char c) { return {Stroke::Control, QChar(c)}; }
// Enter and Bs carry a null QChar, so a parsed key stroke must carry one too for QCOMPARE to find
// the lists equal.
const Stroke Enter{Stroke::Enter, QChar()};
const Stroke Bs{Stroke::Backspace, QChar()};
}  // namespace

class tst_keystrokes : public QObject
{
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
    void literalTypesEveryCharacterAsItself_data();
    void literalTypesEveryCharacterAsItself();
};

void tst_keystrokes::parses_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<Strokes>("strokes");
    QTest::newRow("paste") << "^v" << Strokes{ctrl('V')};
    QTest::newRow("undo with a capital is still Ctrl+Z") << "^Z" << Strokes{ctrl('Z')};
    QTest::newRow("cut") << "^x" << Strokes{ctrl('X')};
    QTest::newRow("backspace") << "{BS}" << Strokes{Bs};
    QTest::newRow("comment prefix then paste") << "'^v" << Strokes{{Stroke::Character, '\''}, ctrl('V')};
    QTest::newRow("textin prefix then paste") << "textin=^v" << chars("textin=") + Strokes{ctrl('V')};
    QTest::newRow("insertion target") << "{ENTER}edit=title" << Strokes{Enter} + chars("edit=title");
    QTest::newRow("word typed in capitals") << "ENTER" << chars("ENTER");
    // "{{}" gives a literal "{" and "{}}" gives a literal "}", so "'a{{}b{}}c" yields the six
    // characters of "'a{b}c".
    QTest::newRow("literal braces") << "'a{{}b{}}c" << chars("'a{b}c");
    QTest::newRow("other signs as themselves") << "+%~()" << chars("+%~()");
    // The caret only starts a control stroke when a letter follows it; before a digit or at the
    // end, it is typed as itself.
    QTest::newRow("caret before a non-letter") << "^1" << chars("^1");
    QTest::newRow("caret at the end") << "a^" << chars("a^");
    QTest::newRow("escaped caret") << "{^}v" << chars("^v");
    QTest::newRow("unknown braces stay text") << "{ABC}" << chars("{ABC}");
    QTest::newRow("japanese") << "'注意" << chars("'注意");
}

void tst_keystrokes::parses()
{
    QFETCH(QString, sequence);
    QFETCH(Strokes, strokes);
    QCOMPARE(Keystrokes::parse(sequence), strokes);
}

void tst_keystrokes::literalTypesEveryCharacterAsItself_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("braces") << "{a} }{";
    QTest::newRow("control notation") << "^v^Z{ENTER}{BS}";
    QTest::newRow("signs and slashes") << "a/b-c ^ + % ~ (x)";
    QTest::newRow("japanese") << "作成者：山田";
}

void tst_keystrokes::literalTypesEveryCharacterAsItself()
{
    QFETCH(QString, text);
    // Whatever literal() returns, parse must give back exactly one Character stroke per unit of
    // the original, even for text that already looks like control notation.
    QCOMPARE(Keystrokes::parse(Keystrokes::literal(text)), chars(text));
}

QTEST_APPLESS_MAIN(tst_keystrokes)
#include "tst_keystrokes.moc"
