/*
 * Checks the setting that shows or hides problem marks at three levels: parse reads the marksShown
 * flag from raw bytes, serialize rewrites earlier bytes around its own ProblemMarks line, and
 * write and read go through a real file in a temporary folder. Each _data function's rows run
 * through the test of the same name, which fetches every column and compares.
 */
#include "documents/checksettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_checksettings : public QObject
{
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void writesItsLineAndKeepsTheOthers_data();
    void writesItsLineAndKeepsTheOthers();
    void keptBesideTheSettingsFile();
};

void tst_checksettings::reads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("marksShown");
    // An empty array stands for a missing file and yields the default, marks shown; of the rows
    // below only a trimmed value of exactly 0 turns the marks off, and the name must match whole,
    // so a longer name that begins alike is ignored.
    QTest::newRow("no file: marks shown") << QByteArray() << true;
    QTest::newRow("marks off") << QByteArray("ProblemMarks=0\r\n") << false;
    QTest::newRow("marks on among other settings") << QByteArray("LineNumbers=1\r\nProblemMarks=1\r\n") << true;
    QTest::newRow("spaces around the value") << QByteArray(" ProblemMarks = 0 \n") << false;
    QTest::newRow("a value it does not know") << QByteArray("ProblemMarks=off\r\n") << true;
    QTest::newRow("another name that begins alike") << QByteArray("ProblemMarksColour=0\r\n") << true;
}

void tst_checksettings::reads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, marksShown);
    QCOMPARE(CheckSettings::parse(bytes).marksShown, marksShown);
}

void tst_checksettings::writesItsLineAndKeepsTheOthers_data()
{
    QTest::addColumn<QByteArray>("earlier");
    QTest::addColumn<bool>("marksShown");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("a new file") << QByteArray() << false << QByteArray("ProblemMarks=0\r\n");
    // Lines of other settings stay where they were; every line written ends in CRLF, even one that
    // came in with a bare LF, as the next row shows.
    QTest::newRow("its line replaced in place")
        << QByteArray("A=1\r\nProblemMarks=0\r\nB=2\r\n") << true << QByteArray("A=1\r\nProblemMarks=1\r\nB=2\r\n");
    QTest::newRow("added behind the lines of others") << QByteArray("LineNumbers=1\n") << true
                                                      << QByteArray("LineNumbers=1\r\nProblemMarks=1\r\n");
    QTest::newRow("a second line of its own is dropped")
        << QByteArray("ProblemMarks=1\r\nProblemMarks=1\r\n") << false << QByteArray("ProblemMarks=0\r\n");
}

void tst_checksettings::writesItsLineAndKeepsTheOthers()
{
    QFETCH(QByteArray, earlier);
    QFETCH(bool, marksShown);
    QFETCH(QByteArray, written);
    QCOMPARE(CheckSettings{marksShown}.serialize(earlier), written);
}

void tst_checksettings::keptBesideTheSettingsFile()
{
    QTemporaryDir folder;
    QVERIFY(CheckSettings{false}.write(folder.path()));
    QFile file(folder.filePath(CheckSettings::FileName));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("ProblemMarks=0\r\n"));
    QCOMPARE(CheckSettings::read(folder.path()).marksShown, false);
    // Writing again over the existing file must switch the value back, so read sees the latest
    // write rather than the first.
    QVERIFY(CheckSettings{true}.write(folder.path()));
    QCOMPARE(CheckSettings::read(folder.path()).marksShown, true);
    // The line is kept in the file named by CheckSettings::FileName alone; no BRVN.ini may appear
    // in the folder.
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("BRVN.ini"))));
}

QTEST_GUILESS_MAIN(tst_checksettings)
#include "tst_checksettings.moc"
