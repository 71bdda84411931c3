// The statements in colour: what each character of the builders' statements
// is read as, that only drawn lines are coloured, that a change is coloured
// anew without counting as an edit, the switch, and the matching braces.
#include "editor/editortext.h"
#include "statements/statementcolours.h"
#include "statements/textincompose.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace Qt::Literals::StringLiterals;
using StatementReading::Kind;

namespace {

// The kind of the character at each place: the last span over it wins.
QList<int> kinds(const QString &line)
{
    QList<int> at(line.size(), -1);
    for (const StatementReading::Span &s : StatementReading::spans(line))
        for (int i = s.start; i < s.start + s.length; ++i)
            at[i] = int(s.kind);
    return at;
}

// The foreground a drawn line shows at a column, from its layout's formats.
QColor colourAt(const QTextBlock &block, int column)
{
    for (const QTextLayout::FormatRange &r : block.layout()->formats())
        if (column >= r.start && column < r.start + r.length && r.format.hasProperty(QTextFormat::ForegroundBrush))
            return r.format.foreground().color();
    return {};
}

struct Shown
{
    EditorText editor;
    StatementColours *colours;
    explicit Shown(const QString &text)
    {
        editor.resize(600, 300);
        editor.setDocumentText(text);
        colours = new StatementColours(&editor);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.viewport()->repaint();
    }
};

}  // namespace

class tst_statementcolours : public QObject
{
    Q_OBJECT
private slots:
    void readingOfALine_data();
    void readingOfALine();
    void onlyDrawnLinesAreColoured();
    void aChangedLineIsColouredAnewAndIsNoEdit();
    void switchedOffShowsPlainText();
    void matchingBraces();
};

void tst_statementcolours::readingOfALine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");  // one letter a character: see below
    // W word, A argument, C control word, N number, B brace, E escape,
    // H hidden, K comment, P placeholder, . plain
    const QString jump = Textin::Linkin({.text = u"詳細"_s});
    QString hidden = u"WWWWWWWBCCCCCCCCNCCCNNCCC...BBCCH"_s;  // up to the "*"
    hidden += QString(jump.size() - hidden.size(), u'H');
    const int placeholder = int(jump.indexOf(Textin::ContextIdPlaceholder));
    for (int i = 0; i < Textin::ContextIdPlaceholder.size(); ++i)
        hidden[placeholder + i] = u'P';
    hidden[jump.size() - 1] = u'B';
    QTest::newRow("a jump of the link builder") << jump << hidden;
    QTest::newRow("plain text statement") << uR"(textin={\fs22\cf4\f2\ql 日本語})"_s
                                          << u"WWWWWWWBCCCNNCCCNCCNCCC....B"_s;
    QTest::newRow("a button and its escapes") << uR"(textin=\{{}Button 戻る,x\)"_s
                                              << u"WWWWWWWEEBB...........E"_s;
    QTest::newRow("a target") << u"edit=topic"_s << u"WWWWWAAAAA"_s;
    QTest::newRow("a numbered statement") << u"menubmp=3"_s << u"WWWWWWWWA"_s;
    QTest::newRow("a word") << u"nowpc"_s << u"WWWWW"_s;
    QTest::newRow("a comment") << u"'作成者：山田"_s << u"KKKKKKK"_s;
    QTest::newRow("a word no builder writes stays plain") << u"nowpx"_s << u"....."_s;
    QTest::newRow("after blanks") << u"  seltext"_s << u"..WWWWWWW"_s;
}

void tst_statementcolours::readingOfALine()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    const QString letters = u"WACNBEHKP"_s;
    QString got;
    for (int k : kinds(line))
        got += k < 0 ? u'.' : letters[k];
    QCOMPARE(got, expected);
}

void tst_statementcolours::onlyDrawnLinesAreColoured()
{
    QStringList lines;
    for (int i = 0; i < 10000; ++i)
        lines << uR"(textin={\b 見出し})"_s;
    Shown s(lines.join(u"\r\n"_s));
    const int coloured = s.colours->linesColoured();
    QVERIFY(coloured > 3);
    QVERIFY2(coloured < 60, qPrintable(QString::number(coloured)));
    const QTextDocument *doc = s.editor.document();
    QCOMPARE(colourAt(doc->firstBlock(), 0), StatementColours::formatOf(Kind::Word).foreground().color());
    QCOMPARE(colourAt(doc->firstBlock(), 7), StatementColours::formatOf(Kind::Brace).foreground().color());
    QVERIFY(!colourAt(doc->lastBlock(), 0).isValid());

    s.editor.verticalScrollBar()->setValue(s.editor.verticalScrollBar()->maximum());
    s.editor.viewport()->repaint();
    QCOMPARE(colourAt(doc->lastBlock(), 0), StatementColours::formatOf(Kind::Word).foreground().color());
    QVERIFY(s.colours->linesColoured() < 2 * coloured + 4);
}

void tst_statementcolours::aChangedLineIsColouredAnewAndIsNoEdit()
{
    Shown s(u"nowpx\r\nedit=topic"_s);
    int textChanges = 0;
    connect(&s.editor, &QPlainTextEdit::textChanged, this, [&] { ++textChanges; });
    const QTextBlock first = s.editor.document()->firstBlock();
    QVERIFY(!colourAt(first, 0).isValid());
    // "nowpx" becomes "nowpc": a word, coloured once drawn.
    QTextCursor c(first);
    c.movePosition(QTextCursor::EndOfBlock);
    c.deletePreviousChar();
    c.insertText(u"c"_s);
    const int edits = textChanges;
    QVERIFY(edits > 0);
    s.editor.viewport()->repaint();
    QCOMPARE(colourAt(first, 0), StatementColours::formatOf(Kind::Word).foreground().color());
    // Colouring changed no text.
    QCOMPARE(textChanges, edits);
}

void tst_statementcolours::switchedOffShowsPlainText()
{
    Shown s(u"edit=topic"_s);
    const QTextBlock first = s.editor.document()->firstBlock();
    QVERIFY(colourAt(first, 0).isValid());
    s.colours->setShown(false);
    s.editor.viewport()->repaint();
    QVERIFY(!colourAt(first, 0).isValid());
    s.colours->setShown(true);
    s.editor.viewport()->repaint();
    QVERIFY(colourAt(first, 0).isValid());
}

void tst_statementcolours::matchingBraces()
{
    Shown s(uR"(textin={\b {a}\{ b})"_s);
    const auto highlighted = [&](int column) {
        QTextCursor c(s.editor.document()->firstBlock());
        c.setPosition(column);
        s.editor.setTextCursor(c);
        QList<int> at;
        for (const QTextEdit::ExtraSelection &e : s.editor.extraSelections())
            at << e.cursor.selectionStart();
        return at;
    };
    QCOMPARE(highlighted(7), (QList<int>{7, 18}));   // before the outer "{"
    QCOMPARE(highlighted(19), (QList<int>{18, 7}));  // after its "}"
    QCOMPARE(highlighted(12), (QList<int>{11, 13})); // after the inner "{"
    QCOMPARE(highlighted(16), QList<int>{});         // beside an escaped brace
    QCOMPARE(highlighted(3), QList<int>{});
    s.colours->setShown(false);
    QCOMPARE(highlighted(7), QList<int>{});
    s.colours->setShown(true);

    // Across a format group's three lines: the opening line's brace and the
    // closing line's; a brace of the opening line's own text stays its own.
    s.editor.setPlainText(uR"(textin={\b\fs22 {x} )"_s + u"\nseltext\ntextin=}"_s);
    const int closing = int(s.editor.document()->findBlockByNumber(2).position()) + 7;
    QCOMPARE(highlighted(7), (QList<int>{7, closing}));
    QCOMPARE(highlighted(closing + 1), (QList<int>{closing, 7}));
    QCOMPARE(highlighted(16), (QList<int>{16, 18}));
    // Without its seltext, no partner.
    s.editor.setPlainText(uR"(textin={\b )"_s + u"\nnowpc\ntextin=}"_s);
    QCOMPARE(highlighted(7), QList<int>{});
}

QTEST_MAIN(tst_statementcolours)
#include "tst_statementcolours.moc"
