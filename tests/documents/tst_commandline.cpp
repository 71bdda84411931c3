/*
 * Tests how the program reads its start: arguments are joined and cut into file pieces at " / ", a
 * piece is judged by its last three characters, the new shortcut wizard's text is built from its
 * choices, a lone --version or --help is answered without a window, raw argv bytes survive into
 * file paths, a dropped URI list becomes local paths, and a line and column are taken off the
 * front. Each row of a _data table runs through the test of the same name.
 */
#include "documents/commandline.h"
#include "documents/messages.h"
#include "documents/newshortcut.h"
#include "platform/utf8.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_commandline : public QObject
{
    Q_OBJECT
private slots:
    void pieces_data();
    void pieces();
    void extensionTest_data();
    void extensionTest();
    void wizardText_data();
    void wizardText();
    void answersWithoutWindow_data();
    void answersWithoutWindow();
    void argumentsKeepTheirBytes();
    void droppedFiles_data();
    void droppedFiles();
    void placeInFront_data();
    void placeInFront();
};

void tst_commandline::pieces_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("pieces");
    // Arguments are joined with single spaces and the result is cut at each " / ", so a lone /
    // argument separates files while slashes inside or at the edge of a path do not; for example
    // {"a.exs/", "/b.exs"} joins to "a.exs/ /b.exs", which holds no " / " and stays one piece.
    QTest::newRow("no argument: no piece") << QStringList{} << QStringList{};
    QTest::newRow("one empty argument: no piece") << QStringList{u""_s} << QStringList{};
    QTest::newRow("one path") << QStringList{u"a.exs"_s} << QStringList{u"a.exs"_s};
    QTest::newRow("two paths around a lone slash")
        << QStringList{u"a.exs"_s, u"/"_s, u"b.exs"_s} << QStringList{u"a.exs"_s, u"b.exs"_s};
    QTest::newRow("separator in one argument")
        << QStringList{u"a.exs / b.exs"_s} << QStringList{u"a.exs"_s, u"b.exs"_s};
    // {"a.exs", "/", ""} joins to "a.exs / ", and cutting leaves an empty piece after the
    // separator, whereas a single empty argument yields no piece at all.
    QTest::newRow("trailing separator: an empty piece")
        << QStringList{u"a.exs"_s, u"/"_s, u""_s} << QStringList{u"a.exs"_s, u""_s};
    QTest::newRow("path with spaces stays whole")
        << QStringList{u"/home/me/my doc.exs"_s} << QStringList{u"/home/me/my doc.exs"_s};
    QTest::newRow("two spaced paths")
        << QStringList{u"/x/a b.exs"_s, u"/"_s, u"/y/c  d.exs"_s}
        << QStringList{u"/x/a b.exs"_s, u"/y/c  d.exs"_s};
    QTest::newRow("absolute paths are not cut at their slashes")
        << QStringList{u"/tmp/a.exs"_s, u"/tmp/b.exs"_s} << QStringList{u"/tmp/a.exs /tmp/b.exs"_s};
    // Nothing is trimmed: the left piece keeps its leading space and quotes, the right one the
    // spaces on both its sides.
    QTest::newRow("no trimming, quotes kept")
        << QStringList{u" \"a.exs\""_s, u"/"_s, u" b.exs "_s}
        << QStringList{u" \"a.exs\""_s, u" b.exs "_s};
    QTest::newRow("slash without both spaces is part of a path")
        << QStringList{u"a.exs/"_s, u"/b.exs"_s} << QStringList{u"a.exs/ /b.exs"_s};
}

void tst_commandline::pieces()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, pieces);
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes << argument.toUtf8();
    QStringList names;
    for (const FilePath &file : CommandLine::files(bytes))
        names << file.name();
    QCOMPARE(names, pieces);
}

void tst_commandline::extensionTest_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("warning");
    // The test reads the last three characters of the name, case-sensitively, and passes only on
    // exs, so aexs passes while A.EXS and a trailing space fail; a name shorter than three is
    // tested whole. The warning quotes those three characters, e.g. xs" for a quoted path.
    QTest::newRow("a.exs") << u"a.exs"_s << true << QString();
    QTest::newRow("no dot: aexs passes") << u"aexs"_s << true << QString();
    QTest::newRow("capitals fail") << u"A.EXS"_s << false << u"\"EXS\" この拡張子は登録できません。"_s;
    QTest::newRow("txt") << u"memo.txt"_s << false << u"\"txt\" この拡張子は登録できません。"_s;
    QTest::newRow("shorter than three: tested whole") << u"ex"_s << false << u"\"ex\" この拡張子は登録できません。"_s;
    QTest::newRow("empty piece") << u""_s << false << u"\"\" この拡張子は登録できません。"_s;
    QTest::newRow("spaces in the path") << u"/home/me/my doc.exs"_s << true << QString();
    QTest::newRow("trailing space fails") << u"a.exs "_s << false << u"\"xs \" この拡張子は登録できません。"_s;
    QTest::newRow("quoted path fails") << u"\"a.exs\""_s << false << u"\"xs\"\" この拡張子は登録できません。"_s;
}

void tst_commandline::extensionTest()
{
    QFETCH(QString, path);
    QFETCH(bool, passes);
    QFETCH(QString, warning);
    QCOMPARE(CommandLine::hasShortcutExtension(FilePath::fromName(path)), passes);
    if (!passes)
        QCOMPARE(Messages::extensionWarning(path), warning);
}

void tst_commandline::wizardText_data()
{
    using Targets = std::array<bool, 5>;
    QTest::addColumn<QString>("author");
    QTest::addColumn<Targets>("targets");
    QTest::addColumn<bool>("command");
    QTest::addColumn<QString>("text");
    const QString author = u"'作成者：Brisvaneユーザー"_s;
    // The text starts with the author line, the author pasted after the colon unescaped; each
    // chosen target adds a CRLF and an edit= line in the fixed order title, topic, keyword,
    // akeyword, bkeyword, and a command shortcut adds edit=command and then an empty shell call.
    QTest::newRow("page 0 only: the author line")
        << NewShortcut::DefaultAuthor << Targets{} << false << author;
    QTest::newRow("title and topic")
        << NewShortcut::DefaultAuthor << Targets{true, true, false, false, false} << false
        << author + u"\r\nedit=title\r\nedit=topic"_s;
    QTest::newRow("all five in their order")
        << NewShortcut::DefaultAuthor << Targets{true, true, true, true, true} << false
        << author + u"\r\nedit=title\r\nedit=topic\r\nedit=keyword\r\nedit=akeyword\r\nedit=bkeyword"_s;
    QTest::newRow("keyword and bkeyword keep their order")
        << NewShortcut::DefaultAuthor << Targets{false, false, true, false, true} << false
        << author + u"\r\nedit=keyword\r\nedit=bkeyword"_s;
    QTest::newRow("command shortcut")
        << NewShortcut::DefaultAuthor << Targets{} << true
        << author + u"\r\nedit=command\r\nshell(\"\",\"\")"_s;
    QTest::newRow("cleared author box: nothing after the colon")
        << QString() << Targets{} << false << u"'作成者："_s;
    QTest::newRow("author as typed, no escaping")
        << u"{山田} \\b"_s << Targets{false, true, false, false, false} << false
        << u"'作成者：{山田} \\b\r\nedit=topic"_s;
}

void tst_commandline::wizardText()
{
    using Targets = std::array<bool, 5>;
    QFETCH(QString, author);
    QFETCH(Targets, targets);
    QFETCH(bool, command);
    QFETCH(QString, text);
    // The three values go in as one braced initialiser in the order author, targets, command.
    QCOMPARE(NewShortcut::text({author, targets, command}), text);
}

void tst_commandline::answersWithoutWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("answer");  // "usage" for the usage text; empty: no answer, files
    // An answer comes only when the whole command line is one option spelled exactly as listed; a
    // second argument, other capitals, a single dash or a trailing space make the words files, and
    // no argument at all leads to the wizard.
    QTest::newRow("--version") << QStringList{u"--version"_s} << u"brvn 1.05\n"_s;
    QTest::newRow("-v") << QStringList{u"-v"_s} << u"brvn 1.05\n"_s;
    QTest::newRow("--help") << QStringList{u"--help"_s} << u"usage"_s;
    QTest::newRow("-h") << QStringList{u"-h"_s} << u"usage"_s;
    QTest::newRow("no argument: the wizard") << QStringList{} << QString();
    QTest::newRow("a file") << QStringList{u"a.exs"_s} << QString();
    QTest::newRow("not alone: files") << QStringList{u"--help"_s, u"a.exs"_s} << QString();
    QTest::newRow("twice: files") << QStringList{u"-v"_s, u"-v"_s} << QString();
    QTest::newRow("another option is a file") << QStringList{u"--Help"_s} << QString();
    QTest::newRow("-help is not ours") << QStringList{u"-help"_s} << QString();
    QTest::newRow("with a space it is a path") << QStringList{u"--help "_s} << QString();
}

void tst_commandline::answersWithoutWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, answer);
    const auto got = CommandLine::answerWithoutWindow(arguments);
    // An empty answer in the table means none is expected; usage rows skip the exact comparison
    // and check the text's content below.
    QCOMPARE(got.has_value(), !answer.isEmpty());
    if (answer != u"usage"_s) {
        if (got)
            QCOMPARE(*got, answer);
        return;
    }
    // The usage names the ways to start, the separator, the options, and
    // that Qt's own options are not files; each line fits 80 columns.
    QVERIFY(got->startsWith(u"使い方: brvn [ファイル [/ ファイル ...]]\n"_s));
    for (const QString &said : {u"--line 行 [--column 桁] ファイル"_s, u"\" / \""_s, u"新規ショートカット作成ウィザード"_s, u"--help, -h"_s,
                                u"--version, -v"_s, u"Qt のオプション"_s, u"-platform"_s})
        QVERIFY2(got->contains(said), qPrintable(said));
    QVERIFY(got->endsWith(u'\n'));
    for (const QString &line : got->split(u'\n')) {
        int columns = 0;
        // ASCII counts as one column and any other character as two, the width wide Japanese
        // characters take in a terminal, so the 80-column limit holds for mixed lines.
        for (const QChar c : line)
            columns += c.unicode() < 0x80 ? 1 : 2;
        QVERIFY2(columns <= 80, qPrintable(line));
    }
}

void tst_commandline::argumentsKeepTheirBytes()
{
    // argv as the system hands it over: the program's name first, a name
    // that is not UTF-8 (an old archive's code page 932 name) among them.
    const char *argv[] = {"brvn", "/tmp/\xff\xfe\x82\xa0.exs", "/", "/tmp/見出し.exs"};
    // arguments drops the program's name but keeps the lone slash, giving three strings; the name
    // that is not UTF-8 still converts back through Utf8::systemName to exactly the bytes it came
    // in as, and files cuts at the slash into two pieces carrying argv's bytes unchanged.
    const QStringList args = CommandLine::arguments(4, argv);
    QCOMPARE(args.size(), 3);
    QCOMPARE(Utf8::systemName(args[0]), QByteArray(argv[1]));
    QCOMPARE(args[2], u"/tmp/見出し.exs"_s);
    const QList<FilePath> pieces = CommandLine::files(4, argv);
    QCOMPARE(pieces.size(), 2);
    QCOMPARE(pieces[0].bytes(), QByteArray(argv[1]));
    QCOMPARE(pieces[1].bytes(), QByteArray(argv[3]));
    // The name still ends in .exs after the bytes that are not UTF-8, so it passes the extension
    // test.
    QVERIFY(CommandLine::hasShortcutExtension(pieces[0]));
}

void tst_commandline::droppedFiles_data()
{
    QTest::addColumn<QByteArray>("uriList");
    QTest::addColumn<QList<QByteArray>>("paths");
    // Each line of the list is one URI; percent escapes decode to raw bytes, not read as UTF-8, so
    // a code page 932 name survives; lines starting with # are skipped, and only file URIs with no
    // host, localhost, or the file:/ short form yield a path.
    QTest::newRow("one file") << QByteArray("file:///tmp/a.exs\r\n") << QList<QByteArray>{"/tmp/a.exs"};
    QTest::newRow("code page 932 bytes, percent-encoded as the desktop sends them")
        << QByteArray("file:///tmp/%93%FA%96%7B.exs\r\n") << QList<QByteArray>{"/tmp/\x93\xfa\x96\x7b.exs"};
    QTest::newRow("utf-8 and an encoded space")
        << QByteArray("file:///tmp/my%20%E3%83%A1%E3%83%A2.exs") << QList<QByteArray>{"/tmp/my メモ.exs"};
    QTest::newRow("several, in their order, a comment left out")
        << QByteArray("# from the desktop\r\nfile:///b.exs\r\nfile:///a.exs\r\n")
        << QList<QByteArray>{"/b.exs", "/a.exs"};
    QTest::newRow("localhost and the short form") << QByteArray("file://localhost/x.exs\nfile:/y.exs\n")
                                                  << QList<QByteArray>{"/x.exs", "/y.exs"};
    QTest::newRow("encoded # and ? are part of the name")
        << QByteArray("file:///n%23o%3F.exs") << QList<QByteArray>{"/n#o?.exs"};
    QTest::newRow("another host, another scheme, no file")
        << QByteArray("file://server/share/a.exs\r\nhttps://example.invalid/a.exs\r\n") << QList<QByteArray>{};
}

void tst_commandline::droppedFiles()
{
    QFETCH(QByteArray, uriList);
    QFETCH(QList<QByteArray>, paths);
    QList<QByteArray> got;
    for (const FilePath &file : CommandLine::droppedFiles(uriList))
        got << file.bytes();
    QCOMPARE(got, paths);
}

void tst_commandline::placeInFront_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<int>("line");  // 0: no place
    QTest::addColumn<int>("column");
    QTest::addColumn<QByteArrayList>("files");
    using L = QByteArrayList;
    QTest::newRow("line and column") << L{"--line", "12", "--column", "5", "a.exs"} << 12 << 5 << L{"a.exs"};
    QTest::newRow("line alone") << L{"--line", "3", "a b.exs"} << 3 << 1 << L{"a b.exs"};
    QTest::newRow("a file named like an option after the files")
        << L{"a.exs", "/", "--line", "3"} << 0 << 0 << L{"a.exs", "--line 3"};
    QTest::newRow("an option after the file is a file") << L{"--line", "2", "a.exs", "--column", "4"} << 2 << 1
                                                        << L{"a.exs --column 4"};
    QTest::newRow("no number: every word a file") << L{"--line", "x", "a.exs"} << 0 << 0 << L{"--line x a.exs"};
    QTest::newRow("line 0 is no line") << L{"--line", "0", "a.exs"} << 0 << 0 << L{"--line 0 a.exs"};
    // A place needs a file behind it; with nothing left the two words themselves name the file.
    QTest::newRow("a line without a file names the file") << L{"--line", "3"} << 0 << 0 << L{"--line 3"};
    QTest::newRow("a bad column leaves it a file") << L{"--line", "3", "--column", "-1", "a.exs"} << 3 << 1
                                                   << L{"--column -1 a.exs"};
}

void tst_commandline::placeInFront()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QByteArrayList, files);
    const CommandLine::Start start = CommandLine::start(arguments);
    // A line of 0 in the table means no place is expected.
    QCOMPARE(start.place.has_value(), line > 0);
    if (start.place)
        QCOMPARE(*start.place, (CommandLine::Place{line, column}));
    QByteArrayList got;
    for (const FilePath &f : start.files)
        got << f.bytes();
    QCOMPARE(got, files);
}

QTEST_APPLESS_MAIN(tst_commandline)
#include "tst_commandline.moc"
