/*
 * Checks how LineFile turns code page 932 bytes into text and back, byte for byte when nothing was
 * edited, and how it finds lines too long to open. LineDecoder, fed in pieces, and
 * BackgroundDecoder, decoding on a second thread, must both agree with a single parse. Line breaks
 * follow one rule throughout: CR LF or a lone CR ends a line, while a lone LF stays inside it and
 * reads as U+2028. Bytes that the text cannot restore are recorded in Content::kept by line, and
 * saveUnedited hands them back to encodeLine so an unedited save reproduces them.
 */
#include "documents/backgrounddecoder.h"
#include "documents/linefile.h"
#include "platform/cp932.h"

#include "support/scriptedservices.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Writes what the editor would: every line (as read) followed by CR LF.
QByteArray saveUnedited(const LineFile::Content &c)
{
    QByteArray out;
    const QStringList lines = c.lines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Null when the line has no kept bytes, and encodeLine then encodes the text afresh; if
        // two entries named one line, the last would win.
        const QByteArray *kept = nullptr;
        for (const auto &k : c.kept)
            if (k.line == i)
                kept = &k.bytes;
        if (!LineFile::encodeLine(lines[i], kept, out))
            return "unsavable";
        out.append("\r\n");
    }
    // With no lines at all (an empty file or a lone CR LF), the save is still one CR LF.
    if (c.lineCount == 0)
        out.append("\r\n");
    return out;
}

}  // namespace

class tst_linefile : public QObject
{
    Q_OBJECT
private slots:
    void readsLines_data();
    void readsLines();
    void writesWhatItReads_data();
    void writesWhatItReads();
    void fixtureSurvivesByteForByte();
    void editedLineIsEncodedAfresh();
    void findsCommandLine_data();
    void findsCommandLine();
    void findsALineTooLongToOpen_data();
    void findsALineTooLongToOpen();
    void piecesAddUpToTheWhole_data();
    void piecesAddUpToTheWhole();
    void decodesOnASecondThread();
};

void tst_linefile::readsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty file") << QByteArray() << QString();
    // A lone CR LF ends an empty line, and that final break adds no line, so the text is empty.
    QTest::newRow("only CR LF") << QByteArray("\r\n") << QString();
    QTest::newRow("no final break") << QByteArray("a\r\nb") << QStringLiteral("a\r\nb");
    QTest::newRow("final break adds no line") << QByteArray("a\r\nb\r\n") << QStringLiteral("a\r\nb");
    // Lines "edit=topic" and "" joined with CR LF, the last break dropped, give "edit=topic\r\n".
    QTest::newRow("saved start text reads back")
        << QByteArray("edit=topic\r\n\r\n") << QStringLiteral("edit=topic\r\n");
    QTest::newRow("lone CR ends a line") << QByteArray("a\rb") << QStringLiteral("a\r\nb");
    // The lone CR ends "a", CR LF then ends an empty line, so two breaks stand between a and b.
    QTest::newRow("CR then CR LF") << QByteArray("a\r\r\nb") << QStringLiteral("a\r\n\r\nb");
    QTest::newRow("lone LF stays inside") << QByteArray("a\nb\r\n") << QStringLiteral("a\u2028b");
    QTest::newRow("no trimming, tabs kept") << QByteArray("  \tA b \r\n") << QStringLiteral("  \tA b ");
    QTest::newRow("japanese") << QByteArray("'\x8d\xec\x90\xac\x8e\xd2\r\n") << QStringLiteral("'作成者");
}

void tst_linefile::readsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(LineFile::parse(bytes).text, text);
}

void tst_linefile::writesWhatItReads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("unchanged") << QByteArray("edit=topic\r\nseltext\r\n") << QByteArray("edit=topic\r\nseltext\r\n");
    QTest::newRow("missing final break is added") << QByteArray("a\r\nb") << QByteArray("a\r\nb\r\n");
    QTest::newRow("lone CR becomes CR LF") << QByteArray("a\rb\r\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("empty file becomes one CR LF") << QByteArray() << QByteArray("\r\n");
    QTest::newRow("one CR LF stays") << QByteArray("\r\n") << QByteArray("\r\n");
}

void tst_linefile::writesWhatItReads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, saved);
    // Every line is saved with CR LF, so a lone CR and a missing final break both come out as CR
    // LF.
    QCOMPARE(saveUnedited(LineFile::parse(bytes)), saved);
}

void tst_linefile::fixtureSurvivesByteForByte()
{
    // Invalid bytes, both codes of a duplicated character, a lone LF and a
    // lone lead byte at the very end.
    const QByteArray bytes = readBytes(QStringLiteral(BRVN_FIXTURES "/lossless.exs"));
    QVERIFY(bytes.size() > 20);
    QVERIFY(bytes.endsWith('\x88'));
    const LineFile::Content c = LineFile::parse(bytes);
    QVERIFY(!c.kept.isEmpty());
    // The fixture has no final break, so the only difference allowed is the CR LF saveUnedited
    // appends.
    QCOMPARE(saveUnedited(c), bytes + "\r\n");
}

void tst_linefile::editedLineIsEncodedAfresh()
{
    const LineFile::Content c = LineFile::parse("\xed\x40\r\n");
    QCOMPARE(c.kept.size(), 1);
    QByteArray out;
    // The kept bytes are offered but not used as they stand: the line's text no longer matches
    // them, so the whole line is encoded afresh and the twin comes out in the usual code, as in
    // Mixed's fifth line.
    QVERIFY(LineFile::encodeLine(c.lines()[0] + QLatin1Char('x'), &c.kept[0].bytes, out));
    QCOMPARE(out, QByteArray("\xfa\x5cx"));
}

void tst_linefile::findsCommandLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("command");
    QTest::newRow("first line") << QByteArray("edit=command\r\nshell(\"\",\"\")") << true;
    // The search runs over every line, not just the first.
    QTest::newRow("in a comment on line 3") << QByteArray("a\r\nb\r\n'x edit=command y") << true;
    QTest::newRow("inside a longer word") << QByteArray("xedit=commands") << true;
    // The match is case-sensitive and must lie within one line, as the next row shows.
    QTest::newRow("other letter case") << QByteArray("Edit=Command") << false;
    QTest::newRow("split by a line break") << QByteArray("edit=\r\ncommand") << false;
}

void tst_linefile::findsCommandLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, command);
    QCOMPARE(LineFile::parse(bytes).hasCommand, command);
}

void tst_linefile::findsALineTooLongToOpen_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");   // 0: every line fits
    QTest::addColumn<int>("length");
    const QByteArray four = "abcd";
    QTest::newRow("empty file") << QByteArray() << 0 << 0;
    // Tested against a limit of 3, so lines of exactly 3 bytes pass.
    QTest::newRow("lines at the limit") << QByteArray("abc\r\nabc\r\n") << 0 << 0;
    QTest::newRow("first line over") << QByteArray("abcd\r\nab") << 1 << 4;
    QTest::newRow("third line, no break after it") << QByteArray("a\r\nb\r\n") + four << 3 << 4;
    // Lines "abc", "abc" and "abcde": the third is the first over, at 5 bytes.
    QTest::newRow("a lone CR ends a line") << QByteArray("abc\rabc\r\nabcde") << 3 << 5;
    // A lone LF stays inside its line, and so does the double-byte code.
    QTest::newRow("a lone LF belongs to its line") << QByteArray("ab\ncd\r\n") << 1 << 5;
    QTest::newRow("double-byte characters count their bytes") << QByteArray("\x82\xa0\x82\xa0") << 1 << 4;
    // Runs without a CR longer than the limit only by a line's LF, then a
    // long line far into the file.
    QTest::newRow("CR LF lines at the limit, then one over") << QByteArray("abc\r\nabc\r\nabc\r\nab\r\nabcd\r\n") << 5 << 4;
    // Lines "a\nb", "c\nd" and "\n\n" are 3, 3 and 2 bytes, the last ended by the lone CR.
    QTest::newRow("lone LFs at the limit") << QByteArray("a\nb\rc\nd\r\n\n\n\r") << 0 << 0;
}

void tst_linefile::findsALineTooLongToOpen()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(int, length);
    // The second argument replaces LongestLineBytes, the limit used below when it is left out.
    const auto found = LineFile::firstLineLongerThan(bytes, 3);
    QCOMPARE(found.has_value(), line > 0);
    if (found) {
        QCOMPARE(found->line, line);
        QCOMPARE(found->bytes, length);
    }
    QVERIFY(!LineFile::firstLineLongerThan(QByteArray(LineFile::LongestLineBytes, 'a')));
    QCOMPARE(LineFile::firstLineLongerThan("a\r\n" + QByteArray(LineFile::LongestLineBytes + 1, 'a'))->line, 2);
    // Lines "ab", "abcd\nx", "" and "abc" measure 2, 6, 0 and 3 bytes.
    QCOMPARE(LineFile::longestLine("ab\rabcd\nx\r\n\r\nabc"), 6);  // a lone LF stays in its line
    QCOMPARE(LineFile::longestLine(QByteArrayView()), 0);

    // A text, as the editor splits it, counted in the code page's bytes:
    // every line end the editor knows, and a kanji taking two bytes.
    const qsizetype half = LineFile::LongestLineBytes / 2;
    for (const QString &end : {u"\r\n"_s, u"\r"_s, u"\n"_s, u"\u2029"_s}) {
        const QString text = u"a"_s + end + QString(half, u'亜') + end + u"b"_s;
        QVERIFY(!LineFile::firstLineLongerThan(QStringView(text)));
        QCOMPARE(LineFile::longestLine(QStringView(text)), 2 * half);
        // The old last line becomes "bc", and the new fourth line is half kanji plus "c", 2 * half
        // + 1 bytes, one over.
        const auto longer = LineFile::firstLineLongerThan(QStringView(text + u"c"_s + end + QString(half, u'亜') + u"c"_s));
        QVERIFY(longer);
        QCOMPARE(longer->line, 4);
        QCOMPARE(longer->bytes, 2 * half + 1);
    }
    // U+2028 (a lone LF read from a file) stays inside its line.
    QCOMPARE(LineFile::longestLine(QStringView(u"ab\u2028cd"_s)), 5);
}

namespace {

// Every way a line can end, a twin code (kept) and a line like it written
// with the usual code (kept too), a stray byte, an empty line, the command.
const QByteArray Mixed("edit=topic\r\n\xed\x40\x82\xa0\r\na\rb\nc\r\r\n\x80z\r\n"
                       "\xfa\x5c\x82\xa0\r\nedit=command");

// Compares all but the text, kept entries in order, so pieces must record the same lines the whole
// parse does.
void compareFigures(const LineFile::Content &got, const LineFile::Content &whole)
{
    QCOMPARE(got.lineCount, whole.lineCount);
    QCOMPARE(got.extraBytes, whole.extraBytes);
    QCOMPARE(got.hasCommand, whole.hasCommand);
    QCOMPARE(got.kept.size(), whole.kept.size());
    for (qsizetype i = 0; i < got.kept.size(); ++i) {
        QCOMPARE(got.kept[i].line, whole.kept[i].line);
        QCOMPARE(got.kept[i].bytes, whole.kept[i].bytes);
    }
}

}  // namespace

void tst_linefile::piecesAddUpToTheWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("pieceBytes");
    // A piece of 1 splits every two-byte code and every CR LF pair; 1000 takes the whole input at
    // once.
    for (const int piece : {1, 2, 3, 5, 8, 13, 1000}) {
        QTest::addRow("mixed, pieces of %d", piece) << Mixed << piece;
        QTest::addRow("final break, pieces of %d", piece) << Mixed + "\r\n" << piece;
    }
    QTest::newRow("empty file") << QByteArray() << 4;
    QTest::newRow("only CR LF") << QByteArray("\r\n") << 1;
}

void tst_linefile::piecesAddUpToTheWhole()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, pieceBytes);
    const LineFile::Content whole = LineFile::parse(bytes);
    LineFile::LineDecoder decoder(bytes);
    QString text;
    while (!decoder.atEnd()) {
        const QString piece = decoder.next(pieceBytes);
        // Only pieces before any text may come back empty.
        QVERIFY(!piece.isEmpty() || text.isEmpty());
        text += piece;
    }
    QCOMPARE(text, whole.text);
    compareFigures(decoder.finish(), whole);
    // Counting the file's bytes and counting the decoded text in code page 932 must agree.
    QCOMPARE(LineFile::byteCount(bytes), Cp932::byteCount(whole.text));
}

void tst_linefile::decodesOnASecondThread()
{
    QByteArray bytes;
    // 20000 copies of Mixed make an input far larger than one piece, so the thread fills and waits
    // many times.
    for (int i = 0; i < 20000; ++i)
        bytes += Mixed + "\r\n";
    const LineFile::Content whole = LineFile::parse(bytes);
    {
        // Small pieces: the thread waits for the taker many times.
        BackgroundDecoder decoder(bytes, 4096);
        QString text;
        while (const auto piece = decoder.take())
            text += *piece;
        QCOMPARE(text, whole.text);
        compareFigures(decoder.finish(), whole);
    }
    // Given up after one piece: the thread stops and is joined.
    BackgroundDecoder abandoned(bytes, 64);
    // At least one piece arrives before the decoder is dropped with work still left.
    QVERIFY(abandoned.take());
}

QTEST_APPLESS_MAIN(tst_linefile)
#include "tst_linefile.moc"
