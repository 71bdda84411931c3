/*
 * Checks what Completion::at offers for a line with a marked caret: the items' texts in order, how
 * many there are, where the replaced word starts, and whether context IDs are wanted. Each data
 * row marks the caret with "|", which offers removes before asking, and passes three known IDs out
 * of order, while the rows expect them sorted. contextIdsOfLinks checks separately that
 * contextIdsOf gathers IDs from hidden groups and from jump and popup macros into one set. It also
 * checks that colour items carry a name and a swatch taken from Textin::Palette.
 */
#include "statements/completion.h"

#include <QTest>

// What completion offers where the caret stands.
class tst_completion : public QObject
{
    Q_OBJECT
private slots:
    void offers_data();
    void offers();
    void contextIdsOfLinks();
};

namespace {

// Turns the UTF-8 source literals, many of them holding Japanese, into QString.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Keeps only the items' texts, in offer order, so rows can compare them with a QStringList.
QStringList textsOf(const Completion::Offer &offer)
{
    QStringList texts;
    for (const Completion::Item &i : offer.items)
        texts << i.text;
    return texts;
}

}  // namespace

void tst_completion::offers_data()
{
    QTest::addColumn<QString>("line");   // "|" marks the caret
    QTest::addColumn<int>("start");      // where the replaced word starts
    QTest::addColumn<QStringList>("first");  // the first items offered
    QTest::addColumn<int>("count");      // how many in all; -1: not counted

    // Rows expecting nothing pair this empty list with count 0; their start is then not compared.
    const QStringList none;
    QTest::newRow("a word at the line's start") << u8("now|") << 0 << QStringList{u8("nowpc"), u8("nowpt")} << 5;
    QTest::newRow("a word typed as capitals") << u8("SEL|") << 0 << QStringList{u8("seltext"), u8("seltextline")} << 2;
    QTest::newRow("a whole word is offered no more") << u8("nowpc|") << 0 << none << 0;
    QTest::newRow("a word after blanks") << u8("  tex|") << 2 << QStringList{u8("textin=")} << 1;
    // After edit= the word starts at 5, just past the '=', so an empty word is offered all six
    // targets.
    QTest::newRow("targets after edit=") << u8("edit=|") << 5 << QStringList{u8("title"), u8("topic")} << 6;
    QTest::newRow("a target as far as typed") << u8("edit=k|") << 5 << QStringList{u8("keyword")} << 1;
    QTest::newRow("the dialog kinds") << u8("dialog=|") << 7 << QStringList{u8("combbox"), u8("TextBox")} << 2;
    QTest::newRow("nothing inside a choice") << u8("add=東|") << 0 << none << 0;
    // Start 9 lies just past the backslash ('{' is at 7, '\' at 8); count -1 leaves the many
    // control words uncounted.
    QTest::newRow("control words after a backslash") << u8(R"(textin={\|)") << 9 << QStringList{u8("b"), u8("i")} << -1;
    QTest::newRow("colours after \\c") << u8(R"(textin={\c|)") << 9 << QStringList{u8("cf1"), u8("cf2")} << 16;
    // Of the sixteen colours, eight begin with cf1, and they come in text order, cf10 after cf1.
    QTest::newRow("colours as far as the number") << u8(R"(textin={\cf1|)") << 9
                                                  << QStringList{u8("cf1"), u8("cf10"), u8("cf11")} << 8;
    QTest::newRow("sizes") << u8(R"(textin={\b\fs2|)") << 11 << QStringList{u8("fs20"), u8("fs22"), u8("fs24"), u8("fs28")} << 4;
    // The word ends at the caret: only u is typed before it, so the offer starts at 9 even though
    // ldb follows.
    QTest::newRow("in the middle of a line") << u8(R"(textin={\u|ldb 詳細})") << 9
                                             << QStringList{u8("ul"), u8("uldb"), u8("uld")} << -1;
    // The doubled backslash is a literal backslash, so the b after it is text and nothing is
    // offered.
    QTest::newRow("not after an escaped backslash") << u8(R"(textin=\\b|)") << 0 << none << 0;
    QTest::newRow("not in a comment") << u8(R"('textin={\b|)") << 0 << none << 0;
    QTest::newRow("not in the word of textin") << u8("textin|") << 0 << QStringList{u8("textin=")} << 1;
    QTest::newRow("not in text") << u8(R"(textin={\b 見出し|)") << 0 << none << 0;
    QTest::newRow("context IDs in a hidden group") << u8(R"(textin={\uldb 詳細}{\v ID|)") << 21
                                                   << QStringList{u8("IDH_A"), u8("IDH_B")} << 2;
    // Nothing is typed inside the macro's parentheses yet, so all three IDs are offered, sorted,
    // from 30, just past the '('.
    QTest::newRow("context IDs in a jump macro") << u8(R"(textin={\uldb 詳細}{\v* !JumpID(|)") << 30
                                                 << QStringList{u8("IDH_A"), u8("IDH_B"), u8("OTHER")} << 3;
}

void tst_completion::offers()
{
    QFETCH(QString, line);
    QFETCH(int, start);
    QFETCH(QStringList, first);
    QFETCH(int, count);

    // The caret index is where the "|" stood, so after removing it the caret falls between the
    // characters that flanked the mark.
    const int caret = int(line.indexOf(QLatin1Char('|')));
    line.remove(caret, 1);
    // The known IDs are given out of order; the rows expect IDH_A, IDH_B, OTHER.
    const Completion::Offer offer = Completion::at(line, caret, {u8("OTHER"), u8("IDH_B"), u8("IDH_A")});
    const QStringList texts = textsOf(offer);
    // mid compares only the leading items, so rows need not list every control word.
    QCOMPARE(texts.mid(0, first.size()), first);
    if (count >= 0)
        QCOMPARE(texts.size(), count);
    if (!texts.isEmpty())
        QCOMPARE(offer.start, start);
    // The offer's flag must agree with the standalone wantsContextIds for the same line and caret.
    QCOMPARE(offer.wantsContextIds, Completion::wantsContextIds(line, caret));
}

void tst_completion::contextIdsOfLinks()
{
    QSet<QString> ids;
    // One line holds both a jump and a popup macro; both IDs are collected.
    Completion::contextIdsOf(u8(R"(textin={\uldb 詳細}{\v* !JumpID(IDH_ONE)}と{\ul 語}{\v%!PopupID(IDH_TWO)})"), ids);
    Completion::contextIdsOf(u8(R"(textin={\uldb 詳細}{\v IDH_THREE})"), ids);
    // The Japanese text inside JumpID is not an ID: it is missing from the expected set.
    Completion::contextIdsOf(u8(R"(textin={\uldb 詳細}{\v* !JumpID(ここにコンテキストＩＤを入力して下さい)})"), ids);
    Completion::contextIdsOf(u8(R"('{\v IDH_COMMENT})"), ids);  // comments name IDs too: offered all the same
    QCOMPARE(ids, (QSet<QString>{u8("IDH_ONE"), u8("IDH_TWO"), u8("IDH_THREE"), u8("IDH_COMMENT")}));

    // The colours come with their names and swatches.
    const Completion::Offer colours = Completion::at(u8(R"(textin={\c)"), 10);
    // Caret 10 is the line's end, right after \c; the second item's swatch is Textin::Palette[1],
    // so items follow the palette's order.
    QCOMPARE(colours.items.first().detail, u8("黒"));
    QCOMPARE(colours.items[1].detail, u8("青"));
    QVERIFY(colours.items[1].swatch.has_value());
    QCOMPARE(*colours.items[1].swatch, Textin::Palette[1]);
}

// No widgets are made, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_completion)
#include "tst_completion.moc"
