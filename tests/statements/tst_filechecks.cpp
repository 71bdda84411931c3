// The checks over files and folders, as `brvn --check` runs them: the
// report's lines, the counts and the exit status, through the function and
// through the program itself without a display.
#include "documents/columns.h"
#include "statements/filechecks.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace {

// Creates the file's folder first, so nested names such as folder/sub/a.exs work; a failing
// QVERIFY returns from this helper only, and initTestCase goes on.
void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

// Runs FileChecks::run on files written once into a temporary folder, starts the built program
// with --check, and checks the Columns conversions in both directions.
class tst_filechecks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void report_data();
    void report();
    void theProgramChecksWithoutADisplay();
    void columns_data();
    void columns();

private:
    // Lives as long as the test object, so every slot sees the files initTestCase wrote.
    QTemporaryDir m_dir;
    QString at(const QString &name) const { return m_dir.filePath(name); }
};

void tst_filechecks::initTestCase()
{
    QVERIFY(m_dir.isValid());
    write(at(u"error.exs"_s), "edit=topic\r\ntextin={\\b \x8c\xa9\x8f\x6f\x82\xb5\r\n");
    // nowpx is not an insertable function, so it gives a warning; its row still exits with status
    // 0.
    write(at(u"warning.exs"_s), "nowpx\r\nnowpc\r\n");
    // A byte that is no character: kept, and a note.
    write(at(u"note.exs"_s), "'\x80\r\n");
    // It adds no report line but is counted in the summary's file total.
    write(at(u"clean.exs"_s), "edit=topic\r\ntextin={\\fs22 a}\r\n");
    // The digit after menubmp= must be 1 to 9; the error points at the 0, in column 9.
    write(at(u"folder/b.exs"_s), "menubmp=0\r\n");
    // The misspelt target gives an error at 1:6, where the word after edit= starts.
    write(at(u"folder/sub/a.exs"_s), "edit=topc\r\n");
    // The folder scan skips this file because it is not .exs, so the folder row counts three
    // files: b.exs, sub/a.exs and sub/clean.exs.
    write(at(u"folder/other.txt"_s), "menubmp=0\r\n");
    write(at(u"folder/sub/clean.exs"_s), "nowpc\r\n");
    // A tab and Japanese before the problem: its column in each unit.
    write(at(u"columns/wide.exs"_s), "textin={\\b\t\x8c\xa9\x8f\x6f\x82\xb5}}\r\n");
    // Another editor's UTF-8: read as UTF-8, so the extra brace is found.
    write(at(u"utf8/topic.exs"_s), "textin={\\b \xe8\xa6\x8b\xe5\x87\xba\xe3\x81\x97}}\n");
    // The scan finds this file despite its capital extension.
    write(at(u"upper/TOPIC.EXS"_s), "menubmp=0\r\n");
}

void tst_filechecks::report_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("lines");  // with "@" for the folder

    QTest::newRow("an error") << QStringList{u"error.exs"_s} << 1
                              << QStringList{u"@/error.exs:2:8: エラー: この「{」が閉じられていません。"
                                             "対応する「}」を書くか、文字の「{」なら「\\{」と書いて下さい。"_s,
                                             u"1個のファイルを調べました：エラー1件、警告0件、注意0件、読めなかったファイル0件"_s};
    // Warnings alone, like notes alone, leave the exit status at 0.
    QTest::newRow("a warning only") << QStringList{u"warning.exs"_s} << 0
                                    << QStringList{u"@/warning.exs:1:1: 警告: 「nowpx」はこのエディタで挿入できる関数ではありません。"
                                                   "もしかしてnowpc、nowpt、nowpk、nowpa、nowpbのどれかですか？"_s,
                                                   u"1個のファイルを調べました：エラー0件、警告1件、注意0件、読めなかったファイル0件"_s};
    QTest::newRow("a note only") << QStringList{u"note.exs"_s} << 0
                                 << QStringList{u"@/note.exs:1:2: 注意: バイト80はシフトJISの文字として読めません。"
                                                "読み込んだとおりに保存されます。"_s,
                                                u"1個のファイルを調べました：エラー0件、警告0件、注意1件、読めなかったファイル0件"_s};
    // A file that could not be read makes the status 2, even though error.exs also has an error;
    // report lines follow the order the paths were given, and clean.exs writes none.
    QTest::newRow("a missing file among others")
        << QStringList{u"clean.exs"_s, u"missing.exs"_s, u"error.exs"_s} << 2
        << QStringList{u"@/missing.exs: エラー: ファイルが見つかりません。"
                       "ファイルが移動・削除されていないか、ドライブが使用可能か調べてみてください。"_s,
                       u"@/error.exs:2:8: エラー: この「{」が閉じられていません。"
                       "対応する「}」を書くか、文字の「{」なら「\\{」と書いて下さい。"_s,
                       u"3個のファイルを調べました：エラー1件、警告0件、注意0件、読めなかったファイル1件"_s};
    // Its .exs files through the subfolders, in name order; other files left alone.
    QTest::newRow("a folder") << QStringList{u"folder"_s} << 1
                              << QStringList{u"@/folder/b.exs:1:9: エラー: menubmp=の後ろには1から9までの半角数字を1つだけ書きます。"_s,
                                             u"@/folder/sub/a.exs:1:6: エラー: edit=の後ろにはtitle、topic、keyword、akeyword、"
                                             "bkeyword、commandのどれかを書きます。もしかしてedit=topicですか？"_s,
                                             u"3個のファイルを調べました：エラー2件、警告0件、注意0件、読めなかったファイル0件"_s};
    // Display columns put the stray brace at 24; the byte-unit run of the program below expects 22
    // for the same file.
    QTest::newRow("display columns: a tab to 8, a wide character 2")
        << QStringList{u"columns/wide.exs"_s} << 1
        << QStringList{u"@/columns/wide.exs:1:24: エラー: この「}」に対応する「{」がありません。文字の「}」なら「\\}」と書いて下さい。"_s,
                       u"1個のファイルを調べました：エラー1件、警告0件、注意0件、読めなかったファイル0件"_s};
    // The UTF-8 note comes on its own line, with no position, before the file's findings, and
    // counts as one note.
    QTest::newRow("a UTF-8 file is read as UTF-8, and said so")
        << QStringList{u"utf8"_s} << 1
        << QStringList{u"@/utf8/topic.exs: 注意: "_s + FileChecks::Utf8Note,
                       u"@/utf8/topic.exs:1:19: エラー: この「}」に対応する「{」がありません。文字の「}」なら「\\}」と書いて下さい。"_s,
                       u"1個のファイルを調べました：エラー1件、警告0件、注意1件、読めなかったファイル0件"_s};
    QTest::newRow("a folder's files in capitals") << QStringList{u"upper"_s} << 1
        << QStringList{u"@/upper/TOPIC.EXS:1:9: エラー: menubmp=の後ろには1から9までの半角数字を1つだけ書きます。"_s,
                       u"1個のファイルを調べました：エラー0件、警告0件、注意0件、読めなかったファイル0件"_s.replace(u"エラー0件"_s, u"エラー1件"_s)};
    // With no paths, only the usage line is written, with status 2 and no summary.
    QTest::newRow("nothing named") << QStringList{} << 2
                                   << QStringList{u"brvn --check: 調べるファイルかフォルダーを指定して下さい。"_s};
}

void tst_filechecks::report()
{
    QFETCH(QStringList, names);
    QFETCH(int, status);
    QFETCH(QStringList, lines);

    QStringList paths;
    for (const QString &name : names)
        paths << at(name);
    QString text;
    QTextStream out(&text);
    QCOMPARE(FileChecks::run(paths, out), status);
    // Lines are joined with \n and end with one; each "@" becomes the temporary folder's path,
    // since run writes full paths.
    QCOMPARE(text, lines.join(u'\n').replace(u"@"_s, m_dir.path()) + u'\n');
}

void tst_filechecks::theProgramChecksWithoutADisplay()
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no display variables and no platform plugin chosen, the run shows that --check needs no
    // display.
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"QT_QPA_PLATFORM"_s);
    program.setProcessEnvironment(env);
    // The macro BRVN_PROGRAM names the program to start; the paths are the warning file and the
    // whole folder.
    program.start(QStringLiteral(BRVN_PROGRAM), {u"--check"_s, at(u"warning.exs"_s), at(u"folder"_s)});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // The status is 1 because of the folder's two errors; the warning alone would give 0.
    QCOMPARE(program.exitCode(), 1);
    const QStringList out = QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Four lines: the warning, the folder's two errors and the summary over four files.
    QCOMPARE(out.size(), 4);
    QVERIFY(out[0].startsWith(at(u"warning.exs"_s) + u":1:1: 警告: "_s));
    QCOMPARE(out.last(), u"4個のファイルを調べました：エラー2件、警告1件、注意0件、読めなかったファイル0件"_s);

    // The same QProcess is started again, keeping the environment without a display; a missing
    // file gives status 2.
    program.start(QStringLiteral(BRVN_PROGRAM), {u"--check"_s, at(u"missing.exs"_s)});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 2);

    // Byte columns, as Vim counts them: the tab is one, each kanji three.
    program.start(QStringLiteral(BRVN_PROGRAM), {u"--check"_s, u"--column-unit=byte"_s, at(u"columns/wide.exs"_s)});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 1);
    // In bytes the stray brace is at 1:22, where the display unit gave 1:24.
    QVERIFY(QString::fromUtf8(program.readAllStandardOutput()).startsWith(at(u"columns/wide.exs"_s) + u":1:22: "_s));
    // cells is not a column unit, so the program refuses with status 2 and names the two units it
    // takes.
    program.start(QStringLiteral(BRVN_PROGRAM), {u"--check"_s, u"--column-unit=cells"_s, at(u"warning.exs"_s)});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 2);
    QVERIFY(QString::fromUtf8(program.readAllStandardOutput()).contains(u"display か byte"_s));
}

void tst_filechecks::columns_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("display");
    QTest::addColumn<int>("byte");
    // Columns are 1-based: index 7, the brace, is column 8 in both units.
    QTest::newRow("ASCII") << u"textin={"_s << 7 << 8 << 8;
    // A tab moves the display column to the next tab stop, eight columns apart, so x lands at 9;
    // in bytes the tab counts as one.
    QTest::newRow("after a tab") << u"\tx"_s << 1 << 9 << 2;
    QTest::newRow("a tab after text") << u"ab\tx"_s << 3 << 9 << 4;
    // Each kanji is two display columns and three bytes, so three of them put x at 7 and at 10.
    QTest::newRow("after kanji") << u"見出しx"_s << 3 << 7 << 10;
    // A half-width katakana takes one display column and three bytes: x at 2 and at 4.
    QTest::newRow("after a half-width katakana") << u"ｱx"_s << 1 << 2 << 4;
    // A full-width letter takes two display columns and three bytes: x at 3 and at 4.
    QTest::newRow("after a full-width letter") << u"ｎx"_s << 1 << 3 << 4;
    // The emoji is two UTF-16 units, one display column and four bytes, so x is at index 2,
    // display column 2 and byte 5.
    QTest::newRow("after a character outside the basic plane") << u"😀x"_s << 2 << 2 << 5;
    // U+F781 takes one column in each unit, so x is at 2 in both.
    QTest::newRow("after a byte kept as read") << QString(QChar(0xF781)) + u"x"_s << 1 << 2 << 2;
}

void tst_filechecks::columns()
{
    QFETCH(QString, line);
    QFETCH(int, index);
    QFETCH(int, display);
    QFETCH(int, byte);
    QCOMPARE(Columns::of(line, index, Columns::Unit::Display), display);
    QCOMPARE(Columns::of(line, index, Columns::Unit::Byte), byte);
    // And back: the column names the character.
    QCOMPARE(Columns::indexOf(line, display, Columns::Unit::Display), index);
    // indexOf must map each column back to the same character index, in both units.
    QCOMPARE(Columns::indexOf(line, byte, Columns::Unit::Byte), index);
}

// Only functions and a child process are used, so no GUI application is made.
QTEST_GUILESS_MAIN(tst_filechecks)
#include "tst_filechecks.moc"
