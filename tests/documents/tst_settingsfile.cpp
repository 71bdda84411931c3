/*
 * Tests the seventeen-line settings file. SettingsFile::serialize turns a Settings value into
 * code-page bytes with CR LF after every line, quoted texts and #TRUE#/#FALSE# booleans, and parse
 * reads them back. The data-driven cases feed parse byte strings edited from one good file and
 * check that only the damaged value takes its default. Other cases give serialize texts the code
 * page cannot carry, or would read back differently, and check that those texts are left out
 * rather than written. splashSetting is checked on its own, from a file that stops right after the
 * splash line.
 */
#include "documents/settingsfile.h"
#include "platform/cp932.h"

#include <QTest>

class tst_settingsfile : public QObject
{
    Q_OBJECT
private slots:
    void writesSeventeenLinesInTheirOrder();
    void roundTrips();
    void numbers_data();
    void numbers();
    void damagedFilesFallBackPerValue_data();
    void damagedFilesFallBackPerValue();
    void splashSettingAlone();
    void unstorableTextsFallBack_data();
    void unstorableTextsFallBack();
};

void tst_settingsfile::writesSeventeenLinesInTheirOrder()
{
    Settings s;
    s.left = 60;
    s.top = 630;
    s.height = 7665;
    s.width = 9510;
    s.recent = {"&1 C:\\doc\\a.exs", "&2 ", "&3 ", "&4 "};
    s.recentCount = 1;
    // Fields not set keep their defaults: window state 0, the default font at 11.25, three false
    // booleans and a true splash line, then the four captions, the count and an empty quoted
    // initial folder. The expected text goes through Cp932::encode because the font name is
    // written in the code page.
    const QByteArray expected = Cp932::encode(QStringLiteral(
        "0\r\n60\r\n630\r\n7665\r\n9510\r\n\"ＭＳ ゴシック\"\r\n11.25\r\n#FALSE#\r\n#FALSE#\r\n"
        "#FALSE#\r\n#TRUE#\r\n\"&1 C:\\doc\\a.exs\"\r\n\"&2 \"\r\n\"&3 \"\r\n\"&4 \"\r\n1\r\n\"\"\r\n")).bytes;
    QCOMPARE(SettingsFile::serialize(s), expected);
    // Seventeen CR LF pairs, so even the last line, the initial folder, carries its line end.
    QCOMPARE(SettingsFile::serialize(s).count("\r\n"), 17);
}

// Every field is moved off its default, including a negative left and non-ASCII font, caption and
// folder texts that the code page carries, so parse of serialize must give back an equal Settings.
void tst_settingsfile::roundTrips()
{
    Settings s;
    s.windowState = 2;
    s.left = -15;
    s.top = 0;
    s.height = 8000;
    s.width = 12000;
    s.fontName = QStringLiteral("ＭＳ Ｐ明朝");
    s.fontSize = 10.5;
    s.bold = true;
    s.underline = true;
    s.splash = false;
    s.recent = {"&1 /home/作者/注意.exs", "&2 /b", "&3 ", "&4 "};
    s.recentCount = 2;
    s.initialFolder = QStringLiteral("/home/作者");
    QCOMPARE(SettingsFile::parse(SettingsFile::serialize(s)), s);
}

// A whole value is written with no point or trailing zeros (9.0 gives "9"), and parseNumber must
// read each text back to exactly the same double.
void tst_settingsfile::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("11.25") << 11.25 << "11.25";
    QTest::newRow("10.5") << 10.5 << "10.5";
    QTest::newRow("integral without point") << 9.0 << "9";
    QTest::newRow("15.75") << 15.75 << "15.75";
}

void tst_settingsfile::numbers()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(SettingsFile::formatNumber(value), text);
    QCOMPARE(SettingsFile::parseNumber(text), std::optional<double>(value));
}

// Each row edits one line of the good file and lists what parse keeps; the other values still come
// from the file.
void tst_settingsfile::damagedFilesFallBackPerValue_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QString>("font");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("splash");
    QTest::addColumn<int>("count");
    const QByteArray good = "0\r\n60\r\n630\r\n7665\r\n9510\r\n\"Arial\"\r\n12\r\n#FALSE#\r\n#FALSE#\r\n"
                            "#FALSE#\r\n#FALSE#\r\n\"&1 /a\"\r\n\"&2 \"\r\n\"&3 \"\r\n\"&4 \"\r\n1\r\n\"\"\r\n";
    QTest::newRow("good") << good << true << "Arial" << 12.0 << false << 1;
    // With no bytes at all, every value is a default: no placement, the default font at 11.25,
    // splash true and count 0.
    QTest::newRow("empty file") << QByteArray() << false << "ＭＳ ゴシック" << 11.25 << true << 0;
    // Cut just before the first boolean: the placement, font and size already read are used, while
    // splash, the captions and the count fall back (true and 0).
    QTest::newRow("too few lines") << good.left(good.indexOf("#FALSE#")) << true << "Arial" << 12.0 << true << 0;
    // 99999 does not fit in 16 bits, and the width alone being bad is enough for hasPlacement to
    // be false.
    QTest::newRow("placement beyond 16 bits")
        << QByteArray(good).replace("9510", "99999") << false << "Arial" << 12.0 << false << 1;
    QTest::newRow("placement not a number")
        << QByteArray(good).replace("630", "abc") << false << "Arial" << 12.0 << false << 1;
    QTest::newRow("font without quotes")
        << QByteArray(good).replace("\"Arial\"", "Arial") << true << "ＭＳ ゴシック" << 12.0 << false << 1;
    QTest::newRow("size not a number")
        << QByteArray(good).replace("\r\n12\r\n", "\r\n1x\r\n") << true << "Arial" << 11.25 << false << 1;
    // The misspelt line is the eleventh, the one just before the first caption, which is the
    // splash line, so splash returns to its default true.
    QTest::newRow("boolean misspelt")
        << QByteArray(good).replace("#FALSE#\r\n\"&1", "FALSE\r\n\"&1") << true << "Arial" << 12.0 << true << 1;
    QTest::newRow("count outside 0 to 4")
        << QByteArray(good).replace("\r\n1\r\n", "\r\n7\r\n") << true << "Arial" << 12.0 << false << 0;
    // Lone LF line ends are read the same as CR LF.
    QTest::newRow("LF line ends") << QByteArray(good).replace("\r\n", "\n") << true << "Arial" << 12.0 << false << 1;
}

void tst_settingsfile::damagedFilesFallBackPerValue()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, placed);
    QFETCH(QString, font);
    QFETCH(double, size);
    QFETCH(bool, splash);
    QFETCH(int, count);
    const Settings s = SettingsFile::parse(bytes);
    QCOMPARE(s.hasPlacement(), placed);
    QCOMPARE(s.fontName, font);
    QCOMPARE(s.fontSize, size);
    QCOMPARE(s.splash, splash);
    QCOMPARE(s.recentCount, count);
}

// An empty file gives the default true; a file of eleven lines whose eleventh is #FALSE# is enough
// to read false.
void tst_settingsfile::splashSettingAlone()
{
    QVERIFY(SettingsFile::splashSetting(QByteArray()));
    QVERIFY(!SettingsFile::splashSetting("0\r\n1\r\n2\r\n3\r\n4\r\n\"x\"\r\n9\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#FALSE#\r\n"));
}

using Captions = std::array<QString, 4>;

void tst_settingsfile::unstorableTextsFallBack_data()
{
    QTest::addColumn<Captions>("recent");
    QTest::addColumn<int>("count");
    QTest::addColumn<Captions>("storedRecent");
    QTest::addColumn<int>("storedCount");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("storedFont");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("storedFolder");
    const QString gothic = QStringLiteral("ＭＳ ゴシック");
    QTest::newRow("all storable")
        << Captions{"&1 /a/作者.exs", "&2 /b", "&3 ", "&4 "} << 2
        << Captions{"&1 /a/作者.exs", "&2 /b", "&3 ", "&4 "} << 2 << QStringLiteral("ＭＳ 明朝")
        << QStringLiteral("ＭＳ 明朝") << QStringLiteral("/a") << QStringLiteral("/a");
    // é is outside the code page, so the first caption is dropped: the two after it move up,
    // renumbered &1 and &2, the count falls from 3 to 2, and the folder holding é is stored empty.
    QTest::newRow("accented path left out, list closes up")
        << Captions{"&1 /a/café.exs", "&2 /b", "&3 /c", "&4 "} << 3
        << Captions{"&1 /b", "&2 /c", "&3 ", "&4 "} << 2 << gothic << gothic
        << QStringLiteral("/café") << QString();
    // Hangul in the fourth caption: that slot is written as its bare "&4 " prefix and the count
    // falls from 4 to 3.
    QTest::newRow("last of four left out")
        << Captions{"&1 /a", "&2 /b", "&3 /c", "&4 /d한"} << 4
        << Captions{"&1 /a", "&2 /b", "&3 /c", "&4 "} << 3 << gothic << gothic << QString() << QString();
    QTest::newRow("only entry left out")
        << Captions{"&1 /x\u00a5", QString(), QString(), QString()} << 1
        << Captions{"&1 ", QString(), QString(), QString()} << 0 << gothic << gothic << QString() << QString();
    QTest::newRow("JIS wave dash would come back as another path")
        << Captions{"&1 /a\u301c.exs", "&2 /b", "&3 ", "&4 "} << 2
        << Captions{"&1 /b", "&2 ", "&3 ", "&4 "} << 1 << gothic << gothic << QString() << QString();
    // A LF in a caption or a CR in the folder would add a line and move every later value, so the
    // caption is dropped and the folder reads back empty.
    QTest::newRow("line break in a path would shift every line after it")
        << Captions{"&1 /a\nb.exs", "&2 /b", "&3 ", "&4 "} << 2
        << Captions{"&1 /b", "&2 ", "&3 ", "&4 "} << 1 << gothic << gothic
        << QStringLiteral("/a\rb") << QString();
    // An entry past the count is still written, but only as its "&1 " prefix, and the count stays
    // 0.
    QTest::newRow("damaged entry past the count is written as its prefix")
        << Captions{"a\uf7b1", QString(), QString(), QString()} << 0
        << Captions{"&1 ", QString(), QString(), QString()} << 0 << gothic << gothic << QString() << QString();
    // The private-use characters are dropped both from the caption and from the font name, which
    // falls back to the default font.
    QTest::newRow("private-use character that would read back as kana")
        << Captions{"&1 /a\uf7b1", "&2 /b", "&3 ", "&4 "} << 2
        << Captions{"&1 /b", "&2 ", "&3 ", "&4 "} << 1 << QStringLiteral("F\uf7ee\uf7ee\uf784")
        << gothic << QString() << QString();
}

// Whatever goes in, the file keeps seventeen lines and holds no '?', so no character was replaced
// by the encoder, and the splash value after the captions is read from its own line.
void tst_settingsfile::unstorableTextsFallBack()
{
    QFETCH(Captions, recent);
    QFETCH(int, count);
    QFETCH(Captions, storedRecent);
    QFETCH(int, storedCount);
    QFETCH(QString, font);
    QFETCH(QString, storedFont);
    QFETCH(QString, folder);
    QFETCH(QString, storedFolder);
    Settings s;
    s.recent = recent;
    s.recentCount = count;
    s.fontName = font;
    s.initialFolder = folder;
    const QByteArray bytes = SettingsFile::serialize(s);
    QCOMPARE(bytes.count("\r\n"), 17);
    QVERIFY(!bytes.contains('?'));
    const Settings back = SettingsFile::parse(bytes);
    QCOMPARE(back.recent, storedRecent);
    QCOMPARE(back.recentCount, storedCount);
    QCOMPARE(back.fontName, storedFont);
    QCOMPARE(back.initialFolder, storedFolder);
    QCOMPARE(back.splash, s.splash);
}

QTEST_APPLESS_MAIN(tst_settingsfile)
#include "tst_settingsfile.moc"
