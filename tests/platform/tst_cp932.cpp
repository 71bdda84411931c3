/*
 * Checks the Cp932 codec both ways. Decoding keeps 0x5C and 0x7E as ASCII and turns a lone LF into
 * U+2028, which encoding turns back into LF. Encoding picks one code where two decode to the same
 * character, and reports the first character it cannot save together with its index. JIS forms are
 * saved under the codes whose decoding gives the Microsoft form, and readBackMismatch accepts that
 * change only in that direction. Invalid bytes must decode to text that encodes back to the same
 * bytes. Byte counts, and the facts gathered by decodeInto, must agree with decode and encode.
 */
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
    void jisFormsSaveWithTheirMicrosoftCodes_data();
    void jisFormsSaveWithTheirMicrosoftCodes();
    void readBackComparison_data();
    void readBackComparison();
    void invalidBytesSurviveARoundTrip_data();
    void invalidBytesSurviveARoundTrip();
    void byteCounts_data();
    void byteCounts();
    void decodingFindsCountsAndTwinCodes();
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
    // A lone LF decodes to U+2028 rather than "\n", so it stays inside the line; row "line
    // separator is LF" checks the reverse.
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
    // ED40 and FA5C both decode to U+7E8A, and encoding must choose FA5C.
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
    // badIndex is counted in UTF-16 units while badChar is the whole code point. For "a😀" the
    // index is 1 and the character is 0x1F600, not a surrogate, and isSavable is asked with that
    // same value.
    QTest::newRow("yen sign would come back as a backslash") << QStringLiteral("\u00a5") << 0 << 0xA5u;
    QTest::newRow("overline would come back as a tilde") << QStringLiteral("ab\u203e") << 2 << 0x203Eu;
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

void tst_cp932::jisFormsSaveWithTheirMicrosoftCodes_data()
{
    QTest::addColumn<QString>("jis");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("wave dash") << QStringLiteral("\u301c") << QByteArray("\x81\x60") << QStringLiteral("\uff5e");
    QTest::newRow("double vertical line") << QStringLiteral("\u2016") << QByteArray("\x81\x61") << QStringLiteral("\u2225");
    QTest::newRow("minus sign") << QStringLiteral("\u2212") << QByteArray("\x81\x7c") << QStringLiteral("\uff0d");
    QTest::newRow("cent sign") << QStringLiteral("\u00a2") << QByteArray("\x81\x91") << QStringLiteral("\uffe0");
    QTest::newRow("pound sign") << QStringLiteral("\u00a3") << QByteArray("\x81\x92") << QStringLiteral("\uffe1");
    QTest::newRow("not sign") << QStringLiteral("\u00ac") << QByteArray("\x81\xca") << QStringLiteral("\uffe2");
    QTest::newRow("em dash") << QStringLiteral("\u2014") << QByteArray("\x81\x5c") << QStringLiteral("\u2015");
}

void tst_cp932::jisFormsSaveWithTheirMicrosoftCodes()
{
    QFETCH(QString, jis);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readBack);
    // Surrounding the character with "x" and "y" checks that its neighbours keep their bytes. The
    // byte count of 4 is one byte each for "x" and "y" plus two for the character.
    const QString text = QStringLiteral("x") + jis + QStringLiteral("y");
    const auto r = Cp932::encode(text);
    QVERIFY(r.ok());
    QCOMPARE(r.bytes, "x" + bytes + "y");
    QCOMPARE(Cp932::decode(r.bytes), QStringLiteral("x") + readBack + QStringLiteral("y"));
    QCOMPARE(Cp932::byteCount(text), 4);
    QVERIFY(Cp932::isSavable(jis[0].unicode()));
    // -1 means the read-back text is accepted at every position.
    QCOMPARE(Cp932::readBackMismatch(text, Cp932::decode(r.bytes)), -1);
}

void tst_cp932::readBackComparison_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<int>("mismatch");
    QTest::newRow("same text") << QStringLiteral("亜a") << QStringLiteral("亜a") << -1;
    QTest::newRow("JIS form reads back as Microsoft form") << QStringLiteral("a\u301c") << QStringLiteral("a\uff5e") << -1;
    // Only the JIS form reading back as the Microsoft form is accepted; the reverse reports the
    // index of the changed character, 1.
    QTest::newRow("not the other way round") << QStringLiteral("a\uff5e") << QStringLiteral("a\u301c") << 1;
    QTest::newRow("yen is not mapped") << QStringLiteral("\u00a5") << QStringLiteral("\\") << 0;
    QTest::newRow("private-use character read as kana") << QStringLiteral("a\uf7b1") << QStringLiteral("aｱ") << 1;
    // When the lengths differ, the mismatch is at the first index past the shorter text, here 1
    // either way.
    QTest::newRow("read back shorter") << QStringLiteral("ab") << QStringLiteral("a") << 1;
    QTest::newRow("read back longer") << QStringLiteral("a") << QStringLiteral("ab") << 1;
}

void tst_cp932::readBackComparison()
{
    QFETCH(QString, text);
    QFETCH(QString, readBack);
    QFETCH(int, mismatch);
    QCOMPARE(Cp932::readBackMismatch(text, readBack), qsizetype(mismatch));
}

void tst_cp932::invalidBytesSurviveARoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Decoding must keep invalid bytes in a form that encode writes back unchanged, and byteCount
    // of the decoded text must equal the original byte count.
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
    // Each unsavable character counts as one byte, even the emoji that takes two UTF-16 units, so
    // "¥😀" counts as 2.
    QTest::newRow("unsavable counts as one ?") << QStringLiteral("\u00a5😀") << 2;
}

void tst_cp932::byteCounts()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QCOMPARE(Cp932::byteCount(text), qsizetype(bytes));
}

// The facts that decoding gathers on the way agree, for every code, with
// counting the decoded text and encoding it again.
void tst_cp932::decodingFindsCountsAndTwinCodes()
{
    int twins = 0;
    // Codes up to 0xFF are tried as one byte, and larger codes as the high byte followed by the
    // low byte: 0x889F gives the bytes 88 9F.
    for (int code = 0x80; code <= 0xFFFF; ++code) {
        QByteArray bytes;
        if (code > 0xFF)
            bytes += char(code >> 8);
        bytes += char(code & 0xFF);
        const QString text = Cp932::decode(bytes);
        // out has room for two UTF-16 units; facts.units says how many were written, and those
        // must equal decode's result.
        char16_t out[2] = {};
        const Cp932::DecodeFacts facts = Cp932::decodeInto(bytes, out);
        QCOMPARE(facts.units, text.size());
        QCOMPARE(QStringView(out, facts.units), QStringView(text));
        QCOMPARE(facts.extraBytes, Cp932::extraBytes(text));
        const bool same = Cp932::encode(text).bytes == bytes;
        // encodesBack must be true exactly when encoding the decoded text gives back the same
        // bytes. On a mismatch, the failing code is named in hex.
        if (facts.encodesBack != same)
            QFAIL(qPrintable(QStringLiteral("code %1").arg(code, 4, 16)));
        // Counts the codes whose decoded text encodes to different bytes, which is what the final
        // check compares against.
        twins += !same;
    }
    // NEC row 13 and the two extension areas hold a few hundred such codes.
    QVERIFY(twins > 300);
}

QTEST_APPLESS_MAIN(tst_cp932)
#include "tst_cp932.moc"
