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
};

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
    // The rare code page texts that are well-formed UTF-8 read cleanly in
    // the code page too: they stay with it.
    QTest::newRow("code page half-width kana in pairs (UTF-8 \"ýı\")") << QByteArray("\xc3\xbd\xc4\xb1\r\n") << false;
    QTest::newRow("code page kanji and 、 (UTF-8 \"冁A\")") << QByteArray("'\xe5\x86\x81\x41\r\n") << false;
    QTest::newRow("code page kanji and a full-width space") << QByteArray("\xe0\xa3\x81\x40") << false;
    // Ambiguous the other way: UTF-8 that the code page reads cleanly (as
    // 縺ゅ≠, or ﾃｩ) is read as every file is, without a question and
    // without losing a byte.
    QTest::newRow("UTF-8 あい, clean in the code page") << u"あい"_s.toUtf8() << false;
    QTest::newRow("UTF-8 café, clean in the code page") << u"café"_s.toUtf8() << false;
    QTest::newRow("UTF-8 cut inside its last character") << u"見出し"_s.toUtf8().chopped(1) << false;
}

void tst_utf8document::offered()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, offered);
    QCOMPARE(Utf8Document::worthOffering(bytes), offered);
}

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
    QTest::newRow("a mark later in the text is a character") << QByteArray("a\xef\xbb\xbf") << u"a\uFEFF"_s;
}

void tst_utf8document::text()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Utf8Document::text(bytes), text);
}

QTEST_MAIN(tst_utf8document)
#include "tst_utf8document.moc"
