/*
 * Tests Utf8 in three parts. isValid judges well-formed UTF-8. fileName turns raw name bytes into
 * a QString, keeping each byte that is not UTF-8 as 0xDC00 plus the byte. systemName turns such a
 * string back into the exact bytes. The last test creates a real file under a non-UTF-8 name and
 * reaches it through this round trip.
 */
#include "platform/utf8.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class tst_utf8 : public QObject
{
    Q_OBJECT
private slots:
    void wellFormed_data();
    void wellFormed();
    void fileNamesComeBackAsTheirBytes_data();
    void fileNamesComeBackAsTheirBytes();
    void aNameThatIsNotUtf8NamesItsFile();
};

void tst_utf8::wellFormed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("ASCII") << QByteArray("edit=topic\r\n") << true;
    QTest::newRow("Japanese") << u"操作の手順"_s.toUtf8() << true;
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf" "a") << true;
    QTest::newRow("four bytes, U+1F600") << QByteArray("\xf0\x9f\x98\x80") << true;
    QTest::newRow("last code point U+10FFFF") << QByteArray("\xf4\x8f\xbf\xbf") << true;
    QTest::newRow("code page 932 kanji") << QByteArray("\x91\x80\x8d\xec") << false;
    QTest::newRow("cut short at the end") << QByteArray("a\xe3\x81") << false;
    QTest::newRow("lone continuation byte") << QByteArray("\x80") << false;
    // From here on, each row breaks a UTF-8 rule: an overlong form, an encoded surrogate, a value
    // past U+10FFFF, or F5 as a lead byte. All must be rejected.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << false;
    QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xaf") << false;
    QTest::newRow("encoded surrogate U+D800") << QByteArray("\xed\xa0\x80") << false;
    QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
    QTest::newRow("F5 never starts a sequence") << QByteArray("\xf5\x80\x80\x80") << false;
}

void tst_utf8::wellFormed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(Utf8::isValid(bytes), valid);
}

void tst_utf8::fileNamesComeBackAsTheirBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");  // empty: not checked, only the way back
    QTest::newRow("UTF-8 name reads as Qt reads it") << u"/home/me/見出し.exs"_s.toUtf8() << u"/home/me/見出し.exs"_s;
    // Each stray byte becomes 0xDC00 plus the byte, so 0xFF gives U+DCFF. The ASCII around them
    // decodes normally.
    QTest::newRow("code page 932 name: one escape per byte")
        << QByteArray("/tmp/\xff\xfe\x82\xa0.exs")
        << (u"/tmp/"_s + QChar(0xDCFF) + QChar(0xDCFE) + QChar(0xDC82) + QChar(0xDCA0) + u".exs"_s);
    QTest::newRow("stray byte between Japanese") << QByteArray("\xe8\xa6\x8b\x80\xe5\x87\xba") << QString();
    QTest::newRow("UTF-8 of a surrogate stays three bytes") << QByteArray("\xed\xb3\xbf") << QString();
    // U+10080 in UTF-16 has the low half 0xDC80, the same unit as the escape for byte 0x80.
    // systemName must read the pair as one four-byte character and only the lone 0xDCFF as byte
    // 0xFF.
    QTest::newRow("character whose low half looks like an escape")
        << QByteArray("\xf0\x90\x82\x80\xff") << (QString::fromUcs4(U"\U00010080") + QChar(0xDCFF));
    QTest::newRow("a sequence cut by the end") << QByteArray("a\xe3\x81") << QString();
}

void tst_utf8::fileNamesComeBackAsTheirBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    const QString read = Utf8::fileName(bytes);
    if (!name.isEmpty())
        QCOMPARE(read, name);
    // Every row must come back to its input bytes, whatever fileName made of them.
    QCOMPARE(Utf8::systemName(read), bytes);
}

void tst_utf8::aNameThatIsNotUtf8NamesItsFile()
{
    QTemporaryDir dir;
    const QByteArray raw = QFile::encodeName(dir.path()) + "/\xff\xfe\x82\xa0.exs";
    // O_EXCL makes open fail if the name already exists, so the file found below is the one
    // created here.
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);
    // Qt's own name loses the bytes; ours keeps them.
    QVERIFY(::access(QFile::encodeName(QFile::decodeName(raw)).constData(), F_OK) != 0);
    // access returns 0 only if the path the Utf8 round trip gives names an existing file.
    QCOMPARE(::access(Utf8::systemName(Utf8::fileName(raw)).constData(), F_OK), 0);
}

QTEST_MAIN(tst_utf8)
#include "tst_utf8.moc"
