#include "platform/cp932.h"

#include <QTest>

class tst_cp932 : public QObject
{
    Q_OBJECT
private slots:
    void decodesKnownCodes_data();
    void decodesKnownCodes();
    void encodesPreferredCode_data();
    void encodesPreferredCode();
    void unsavableCharacters_data();
    void unsavableCharacters();
    void invalidBytesSurviveARoundTrip_data();
    void invalidBytesSurviveARoundTrip();
    void byteCounts_data();
    void byteCounts();
};

void tst_cp932::decodesKnownCodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0x5C stays a backslash") << QByteArray("\x5c") << QStringLiteral("\\");
    QTest::newRow("0x7E stays a tilde") << QByteArray("~") << QStringLiteral("~");
    QTest::newRow("815F backslash") << QByteArray("\x81\x5f") << QStringLiteral("＼");
    QTest::newRow("8160 is the full-width tilde") << QByteArray("\x81\x60") << QString(QChar(0xFF5E));
    QTest::newRow("half-width katakana") << QByteArray("\xb1\xdf") << QStringLiteral("ｱﾟ");
    QTest::newRow("kanji") << QByteArray("\x88\x9f") << QStringLiteral("亜");
    QTest::newRow("user-defined area F040") << QByteArray("\xf0\x40") << QString(QChar(0xE000));
    QTest::newRow("NEC row 13: circled one") << QByteArray("\x87\x40") << QStringLiteral("①");
    QTest::newRow("NEC-selected IBM ED40") << QByteArray("\xed\x40") << QString(QChar(0x7E8A));
    QTest::newRow("IBM FA5C") << QByteArray("\xfa\x5c") << QString(QChar(0x7E8A));
    QTest::newRow("lone LF stays in the line") << QByteArray("a\nb") << QStringLiteral("a\u2028b");
}

void tst_cp932::decodesKnownCodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Cp932::decode(bytes), text);
}

void tst_cp932::encodesPreferredCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("edit=topic") << QByteArray("edit=topic");
    QTest::newRow("kanji and kana") << QStringLiteral("亜ｱ") << QByteArray("\x88\x9f\xb1");
    QTest::newRow("duplicate codes take the IBM code") << QString(QChar(0x7E8A)) << QByteArray("\xfa\x5c");
    QTest::newRow("full-width NOT SIGN takes 81CA") << QStringLiteral("￢") << QByteArray("\x81\xca");
    QTest::newRow("line separator is LF") << QStringLiteral("a\u2028b") << QByteArray("a\nb");
}

void tst_cp932::encodesPreferredCode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const auto r = Cp932::encode(text);
    QVERIFY(r.ok());
    QCOMPARE(r.bytes, bytes);
}

void tst_cp932::unsavableCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("badIndex");
    QTest::addColumn<uint>("badChar");
    QTest::newRow("wave dash reads back as full-width tilde") << QStringLiteral("ab\u301c") << 2 << 0x301Cu;
    QTest::newRow("yen sign") << QStringLiteral("\u00a5") << 0 << 0xA5u;
    QTest::newRow("korean syllable") << QStringLiteral("x한") << 1 << 0xD55Cu;
    QTest::newRow("emoji outside the BMP") << QStringLiteral("a😀") << 1 << 0x1F600u;
}

void tst_cp932::unsavableCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, badIndex);
    QFETCH(uint, badChar);
    const auto r = Cp932::encode(text);
    QVERIFY(!r.ok());
    QCOMPARE(r.badIndex, badIndex);
    QCOMPARE(uint(r.badChar), badChar);
    QVERIFY(!Cp932::isSavable(badChar));
}

void tst_cp932::invalidBytesSurviveARoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("bytes that start nothing") << QByteArray("a\x80\xa0\xfd\xfe\xff" "b");
    QTest::newRow("lead byte with a bad trail") << QByteArray("\x81\x20x");
    QTest::newRow("unassigned row") << QByteArray("\x85\x40\x81\x40");
    QTest::newRow("lone lead byte at the end") << QByteArray("abc\x88");
}

void tst_cp932::invalidBytesSurviveARoundTrip()
{
    QFETCH(QByteArray, bytes);
    const QString text = Cp932::decode(bytes);
    const auto r = Cp932::encode(text);
    QVERIFY(r.ok());
    QCOMPARE(r.bytes, bytes);
    QCOMPARE(Cp932::byteCount(text), bytes.size());
}

void tst_cp932::byteCounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::newRow("ascii") << QStringLiteral("edit=topic") << 10;
    QTest::newRow("kanji") << QStringLiteral("注意") << 4;
    QTest::newRow("half-width katakana") << QStringLiteral("ｱｲｳ") << 3;
    QTest::newRow("mixed") << QStringLiteral("textin={\\fs22 亜}") << 17;
    QTest::newRow("unsavable counts as one ?") << QStringLiteral("\u301c😀") << 2;
}

void tst_cp932::byteCounts()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QCOMPARE(Cp932::byteCount(text), qsizetype(bytes));
}

QTEST_APPLESS_MAIN(tst_cp932)
#include "tst_cp932.moc"
