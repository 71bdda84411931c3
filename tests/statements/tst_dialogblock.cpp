/*
 * Checks two text builders in Statements. dialogBlock writes a dialog= block as CRLF-separated
 * lines, with one add= line per combo entry. insertionTargetKeys turns five check-box choices into
 * {ENTER}edit= keystrokes. Each test takes its rows from a _data slot and compares the returned
 * string exactly, so line breaks, order and spacing all count.
 */
#include "statements/dialogblock.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_dialogblock : public QObject
{
    Q_OBJECT
private slots:
    void block_data();
    void block();
    void targetKeys_data();
    void targetKeys();
};

void tst_dialogblock::block_data()
{
    QTest::addColumn<bool>("combo");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("expected");
    // In both text box rows the block opens with a bare CRLF instead of add= lines and names
    // TextBox.
    QTest::newRow("text box: a leading break, no add lines")
        << false << QStringList{} << u"\r\ndialog=TextBox\r\ndata"_s;
    QTest::newRow("text box ignores entries") << false << QStringList{u"x"_s} << u"\r\ndialog=TextBox\r\ndata"_s;
    QTest::newRow("combo, one entry") << true << QStringList{u"X"_s} << u"add=X\r\ndialog=combbox\r\ndata"_s;
    QTest::newRow("combo, two entries in list order")
        << true << QStringList{u"東京"_s, u"大阪"_s} << u"add=東京\r\nadd=大阪\r\ndialog=combbox\r\ndata"_s;
    QTest::newRow("combo, an entry moved to the top")
        << true << QStringList{u"大阪"_s, u"東京"_s} << u"add=大阪\r\nadd=東京\r\ndialog=combbox\r\ndata"_s;
    // Entries are written exactly as given, in list order, with duplicates kept and nothing
    // sorted.
    QTest::newRow("combo, duplicates written twice")
        << true << QStringList{u"a"_s, u"a"_s} << u"add=a\r\nadd=a\r\ndialog=combbox\r\ndata"_s;
    QTest::newRow("combo, '=' and spaces unchanged")
        << true << QStringList{u"k = v  w"_s} << u"add=k = v  w\r\ndialog=combbox\r\ndata"_s;
}

void tst_dialogblock::block()
{
    QFETCH(bool, combo);
    QFETCH(QStringList, entries);
    QFETCH(QString, expected);
    QCOMPARE(Statements::dialogBlock(combo, entries), expected);
}

void tst_dialogblock::targetKeys_data()
{
    // One bool per box, in the order title, topic, keyword, akeyword, bkeyword, as the all-five
    // row's output shows.
    QTest::addColumn<QList<bool>>("chosen");
    QTest::addColumn<QString>("keys");
    QTest::newRow("none") << QList<bool>{false, false, false, false, false} << QString();
    QTest::newRow("title") << QList<bool>{true, false, false, false, false} << u"{ENTER}edit=title"_s;
    // The keys follow that fixed box order: boxes 0, 2 and 4 give title, keyword, then bkeyword.
    QTest::newRow("bkeyword, title and keyword: fixed order")
        << QList<bool>{true, false, true, false, true}
        << u"{ENTER}edit=title{ENTER}edit=keyword{ENTER}edit=bkeyword"_s;
    QTest::newRow("all five") << QList<bool>{true, true, true, true, true}
                              << u"{ENTER}edit=title{ENTER}edit=topic{ENTER}edit=keyword{ENTER}edit=akeyword"
                                 u"{ENTER}edit=bkeyword"_s;
}

void tst_dialogblock::targetKeys()
{
    QFETCH(QList<bool>, chosen);
    QFETCH(QString, keys);
    // Value-initialised to all false; the loop copies Count entries, so each row must list at
    // least Count bools.
    InsertionTargets::Chosen boxes{};
    for (std::size_t i = 0; i < InsertionTargets::Count; ++i)
        boxes[i] = chosen[i];
    QCOMPARE(Statements::insertionTargetKeys(boxes), keys);
}

// The builders are plain functions, so no application object is made.
QTEST_APPLESS_MAIN(tst_dialogblock)
#include "tst_dialogblock.moc"
