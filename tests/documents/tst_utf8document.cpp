/*
 * Tests Utf8Document: whether a file's bytes are offered to be read as UTF-8, the editor text that
 * reading gives, and the first line where the UTF-8 and code-page readings differ. worthOffering
 * asks for a byte-order mark or well-formed UTF-8 beyond ASCII. text drops a leading mark and ends
 * lines with CR LF. firstDifference gives the line number and both readings of that line, cut
 * around where they part.
 */
#include "documents/utf8document.h"
#include "platform/utf8.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Which files are offered to be read as UTF-8, and what such a reading gives.
class tst_utf8document : public QObject
{
    Q_OBJECT
private slots:
    void offered_data();
    void offered();
    void text_data();
    void text();
    void firstDifference_data();
    void firstDifference();
};

// Pure ASCII reads the same either way, so it is not offered; a byte-order mark is offered even
// alone; bytes that are not well-formed UTF-8, such as a character cut short at the end, are not.
void tst_utf8document::offered_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("offered");
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("ASCII only") << QByteArray("edit=topic\r\nnowpc\r\n") << false;
    QTest::newRow("ASCII with lone LFs") << QByteArray("edit=topic\nnowpc\n") << false;
    QTest::newRow("UTF-8 Japanese, LF (another editor's default)")
        << u"edit=topic\ntextin={\\b 操作の手順}\n"_s.toUtf8() << true;
    QTest::newRow("UTF-8 Japanese, CR LF") << u"'作成者：Brisvaneユーザー\r\nedit=topic\r\n"_s.toUtf8() << true;
    QTest::newRow("byte-order mark and Japanese") << QByteArray("\xef\xbb\xbf") + u"見出し\r\n"_s.toUtf8() << true;
    QTest::newRow("byte-order mark before ASCII") << QByteArray("\xef\xbb\xbf" "edit=topic\r\n") << true;
    QTest::newRow("byte-order mark alone") << QByteArray("\xef\xbb\xbf") << true;
    QTest::newRow("code page Japanese") << QByteArray("textin={\\b \x91\x80\x8d\xec\x82\xcc\x8e\xe8\x8f\x87}\r\n")
                                        << false;
    QTest::newRow("code page with a stray byte") << QByteArray("edit=topic\r\n\x80\xa0 stray\r\n") << false;
    // Well-formed UTF-8 past ASCII is offered whatever the code page makes of
    // it: the author sees both readings and decides (Yes is the default).
    QTest::newRow("UTF-8 that reads as clean code page text, swallowing the brace")
        << u"edit=topic\ntextin={\\fs22\\cf4\\f2\\ql 日本語}\n"_s.toUtf8() << true;
    QTest::newRow("UTF-8 あい, clean in the code page") << u"あい"_s.toUtf8() << true;
    QTest::newRow("UTF-8 café, clean in the code page") << u"café"_s.toUtf8() << true;
    QTest::newRow("code page half-width kana in pairs (UTF-8 \"ýı\")") << QByteArray("\xc3\xbd\xc4\xb1\r\n") << true;
    QTest::newRow("UTF-8 cut inside its last character") << u"見出し"_s.toUtf8().chopped(1) << false;
}

void tst_utf8document::offered()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, offered);
    QCOMPARE(Utf8Document::worthOffering(bytes), offered);
}

// CR LF, a lone CR and a lone LF all become CR LF, and one break at the very end is dropped:
// "a\n\n\nb\n\n" gives a, two empty lines, b, then one empty line.
void tst_utf8document::text_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("byte-order mark dropped") << QByteArray("\xef\xbb\xbf") + u"見出し\r\n"_s.toUtf8() << u"見出し"_s;
    QTest::newRow("lone LFs end lines") << u"edit=topic\ntextin={手順}\n"_s.toUtf8() << u"edit=topic\r\ntextin={手順}"_s;
    QTest::newRow("no break after the last line") << u"a\nb"_s.toUtf8() << u"a\r\nb"_s;
    QTest::newRow("CR LF, lone CR and LF mixed") << QByteArray("a\r\nb\rc\nd") << u"a\r\nb\r\nc\r\nd"_s;
    QTest::newRow("empty lines kept") << QByteArray("a\n\n\nb\n\n") << u"a\r\n\r\n\r\nb\r\n"_s;
    // Only a mark at the very start is dropped; later in the text it stays as U+FEFF.
    QTest::newRow("a mark later in the text is a character") << QByteArray("a\xef\xbb\xbf") << u"a\uFEFF"_s;
}

void tst_utf8document::text()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Utf8Document::text(bytes), text);
}

void tst_utf8document::firstDifference_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");  // 0: no line differs
    QTest::addColumn<QString>("asUtf8");
    QTest::addColumn<QString>("asCodePage");
    // The code page's reading takes the brace as the second byte of a
    // double-byte character: the line shows it missing.
    QTest::newRow("second line, brace swallowed")
        << u"edit=topic\ntextin={\\ql 日本語}\nnowpc\n"_s.toUtf8() << 2 << u"textin={\\ql 日本語}"_s
        << u"textin={\\ql 譌･譛ｬ隱栲"_s;
    QTest::newRow("CR LF lines") << QByteArray("a\r\n\xc3\xa9\r\nb\r\n") << 2 << u"é"_s << u"ﾃｩ"_s;
    // A byte the code page has no place for shows as U+FFFD in that reading.
    QTest::newRow("a byte the code page cannot place shows as the replacement character")
        << u"x\u00a0y"_s.toUtf8() << 1 << u"x\u00a0y"_s << u"xﾂ\uFFFDy"_s;
    QTest::newRow("byte-order mark and ASCII only: nothing differs")
        << QByteArray("\xef\xbb\xbf" "edit=topic\r\n") << 0 << QString() << QString();
    // Shown from a little before the readings part, and cut at the end.
    QTest::newRow("a long line")
        << (QByteArray(50, 'a') + u"日本"_s.toUtf8() + QByteArray(50, 'b')) << 1
        << u"…"_s + QString(10, u'a') + u"日本"_s + QString(27, u'b') + u"…"_s
        << u"…"_s + QString(10, u'a') + u"譌･譛ｬ"_s + QString(25, u'b') + u"…"_s;
}

void tst_utf8document::firstDifference()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, asUtf8);
    QFETCH(QString, asCodePage);
    const auto readings = Utf8Document::firstDifference(bytes);
    // A line of 0 means no difference is expected, so nothing more is checked.
    QCOMPARE(readings.has_value(), line != 0);
    if (!readings)
        return;
    QCOMPARE(readings->line, line);
    QCOMPARE(readings->asUtf8, asUtf8);
    QCOMPARE(readings->asCodePage, asCodePage);
}

QTEST_MAIN(tst_utf8document)
#include "tst_utf8document.moc"
