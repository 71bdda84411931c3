/*
 * Tests SettingsStore, ExtraSettingsFile and ExtraSettingsStore. SettingsStore keeps the settings
 * file, the user-name file and the extra-settings file in one folder. ExtraSettingsFile reads and
 * writes the extra file, one Name=#TRUE# or Name=#FALSE# line per choice. Reading takes only exact
 * names and values and leaves the default for anything else. Writing rewrites the store's own
 * lines where they stand, appends missing ones, drops repeats and keeps the bytes of every other
 * line. The store cases run in a temporary folder, set the file up with writeBytes and check it
 * with readBytes; ExtraSettingsStore's case also rewrites the file between reading and changing,
 * as another run would.
 */
#include "documents/extrasettingsstore.h"
#include "documents/settingsstore.h"
#include "documents/username.h"
#include "support/scriptedservices.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_settingsstore : public QObject
{
    Q_OBJECT
private slots:
    void userNameWrittenBack_data();
    void userNameWrittenBack();
    void settingsOnlyWithAFile();
    void extraSettingsRead_data();
    void extraSettingsRead();
    void problemMarksRead_data();
    void problemMarksRead();
    void extraSettingsWritten_data();
    void extraSettingsWritten();
    void extraSettingsBesideTheSettingsFile();
    void extraSettingsStoreChangesOneChoice_data();
    void extraSettingsStoreChangesOneChoice();
};

void tst_settingsstore::userNameWrittenBack_data()
{
    QTest::addColumn<QByteArray>("file");     // empty: no file
    QTest::addColumn<QString>("name");        // what the About box closes with
    QTest::addColumn<QByteArray>("expected");  // the file afterwards; empty: none
    // The expected file is the name in the code page inside double quotes, then CR LF.
    const QByteArray yamada = "\"\x93o\x98^\x8e\xd2\x96\xbc\x81\x46\x8eR\x93\x63\"\r\n";
    QTest::newRow("new name written") << QByteArray() << u"登録者名：山田"_s << yamada;
    // A stray byte swallows the closing quote as its second byte; the name
    // shown from it must not be written back as another name.
    const QByteArray stray = "\"\x93o\x98^\x8e\xd2\x96\xbc\x81\x46\x81\xee\xec\"\r\n";
    // The name is taken as UserName::parse shows it from the damaged bytes, so writing that same
    // shown name back must leave the file byte for byte as it was.
    const QString shown = *UserName::parse(stray);
    QTest::newRow("stray byte: file kept") << stray << shown << stray;
    // The name only read is written anew: the one quoted line, nothing else.
    const QByteArray extra = "\"\x93o\x98^\x8e\xd2\x96\xbc\x81\x46\x8eR\x93\x63\",\"extra\"\r\nsecond line\r\n";
    // Writing the same name still rewrites the file to its single quoted line, dropping the extra
    // field and the second line.
    QTest::newRow("same name, more fields and lines: one line") << extra << u"登録者名：山田"_s << yamada;
    QTest::newRow("another name replaces") << extra << u"登録者名：鈴木"_s
                                           << QByteArray("\"\x93o\x98^\x8e\xd2\x96\xbc\x81\x46\x97\xe9\x96\xd8\"\r\n");
}

// An empty row means no file beforehand; after writeUserName the file is compared byte for byte,
// and an empty expectation means readBytes finds nothing.
void tst_settingsstore::userNameWrittenBack()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const SettingsStore store(dir.path());
    if (!file.isEmpty())
        writeBytes(store.userNamePath(), file);
    store.writeUserName(name);
    QCOMPARE(readBytes(store.userNamePath()), expected);
}

// With no file yet, readSettings gives nothing and splashSetting falls back to true; after
// writeSettings both follow what was written.
void tst_settingsstore::settingsOnlyWithAFile()
{
    QTemporaryDir dir;
    const SettingsStore store(dir.path());
    QVERIFY(!store.readSettings());
    QVERIFY(store.splashSetting());
    Settings s;
    s.splash = false;
    s.initialFolder = u"/home/a"_s;
    QVERIFY(store.writeSettings(s));
    QCOMPARE(store.readSettings()->initialFolder, u"/home/a"_s);
    QVERIFY(!store.splashSetting());
}

// Spaces around the name and value and a lone LF are allowed, and other names are skipped, even
// non-ASCII ones. A value outside #TRUE#/#FALSE#, another letter case or a missing equals sign
// leaves lineNumbers at its default false.
void tst_settingsstore::extraSettingsRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("lineNumbers");
    QTest::newRow("on") << QByteArray("LineNumbers=#TRUE#\r\n") << true;
    QTest::newRow("off") << QByteArray("LineNumbers=#FALSE#\r\n") << false;
    QTest::newRow("LF alone, spaces around") << QByteArray("LineNumbers = #TRUE# \n") << true;
    QTest::newRow("among names of a later version")
        << QByteArray("Other=1\r\nLineNumbers=#TRUE#\r\n\x93\xfa=x\r\n") << true;
    QTest::newRow("not in the notation: default") << QByteArray("LineNumbers=yes\r\n") << false;
    QTest::newRow("name in another case: default") << QByteArray("linenumbers=#TRUE#\r\n") << false;
    QTest::newRow("no equals sign") << QByteArray("LineNumbers#TRUE#\r\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_settingsstore::extraSettingsRead()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, lineNumbers);
    QCOMPARE(ExtraSettingsFile::parse(file).lineNumbers, lineNumbers);
}

// problemMarks defaults to true, so an unknown value and a longer name that begins the same both
// leave it on.
void tst_settingsstore::problemMarksRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("problemMarks");
    QTest::newRow("no file: marks shown") << QByteArray() << true;
    QTest::newRow("marks off") << QByteArray("ProblemMarks=#FALSE#\r\n") << false;
    QTest::newRow("marks on among other settings")
        << QByteArray("LineNumbers=#TRUE#\r\nProblemMarks=#TRUE#\r\n") << true;
    QTest::newRow("a value it does not know") << QByteArray("ProblemMarks=off\r\n") << true;
    QTest::newRow("another name that begins alike") << QByteArray("ProblemMarksColour=#FALSE#\r\n") << true;
}

void tst_settingsstore::problemMarksRead()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, problemMarks);
    QCOMPARE(ExtraSettingsFile::parse(file).problemMarks, problemMarks);
}

// A new file gets the four lines in a fixed order: LineNumbers, ProblemMarks, Colours, Completion,
// the last two at their default true.
void tst_settingsstore::extraSettingsWritten_data()
{
    QTest::addColumn<QByteArray>("earlier");
    QTest::addColumn<QByteArray>("written");  // with line numbers on, marks off
    QTest::newRow("a new file") << QByteArray() << QByteArray("LineNumbers=#TRUE#\r\nProblemMarks=#FALSE#\r\nColours=#TRUE#\r\nCompletion=#TRUE#\r\n");
    // Own lines are rewritten where they stand, and the unknown line keeps its bytes but its lone
    // LF becomes CR LF. The missing Colours and Completion lines are appended after the last line.
    QTest::newRow("lines replaced in their places, others kept byte for byte")
        << QByteArray("A=1\r\nProblemMarks=#TRUE#\r\n\x93\xfa\x82=x\nLineNumbers=#FALSE#\r\n")
        << QByteArray("A=1\r\nProblemMarks=#FALSE#\r\n\x93\xfa\x82=x\r\nLineNumbers=#TRUE#\r\nColours=#TRUE#\r\nCompletion=#TRUE#\r\n");
    // Of two ProblemMarks lines, the first is rewritten and the second dropped; the three missing
    // names are appended.
    QTest::newRow("a second line of its own is dropped")
        << QByteArray("ProblemMarks=#TRUE#\r\nProblemMarks=#TRUE#\r\n")
        << QByteArray("ProblemMarks=#FALSE#\r\nLineNumbers=#TRUE#\r\nColours=#TRUE#\r\nCompletion=#TRUE#\r\n");
}

// serialize is given the earlier bytes so that it can keep their unknown lines, and its output
// must parse back to the same settings.
void tst_settingsstore::extraSettingsWritten()
{
    QFETCH(QByteArray, earlier);
    QFETCH(QByteArray, written);
    ExtraSettings settings;
    settings.lineNumbers = true;
    settings.problemMarks = false;
    QCOMPARE(ExtraSettingsFile::serialize(settings, earlier), written);
    QCOMPARE(ExtraSettingsFile::parse(written), settings);
}

// Without a file, readExtraSettings gives defaults; the extra settings then go to their own file
// beside the settings file, whose bytes stay as written.
void tst_settingsstore::extraSettingsBesideTheSettingsFile()
{
    QTemporaryDir dir;
    const SettingsStore store(dir.path());
    QCOMPARE(store.readExtraSettings(), ExtraSettings());
    QVERIFY(!store.readExtraSettings().lineNumbers);
    QVERIFY(store.writeSettings(Settings()));
    const QByteArray settingsFile = readBytes(store.settingsPath());

    ExtraSettings on;
    on.lineNumbers = true;
    QVERIFY(store.writeExtraSettings(on));
    QCOMPARE(store.extraSettingsPath(), dir.filePath(u"BRVNExtra.ini"_s));
    QCOMPARE(readBytes(store.extraSettingsPath()), QByteArray("LineNumbers=#TRUE#\r\nProblemMarks=#TRUE#\r\nColours=#TRUE#\r\nCompletion=#TRUE#\r\n"));
    QCOMPARE(store.readExtraSettings(), on);
    // BRVN.ini keeps its seventeen lines, untouched.
    QCOMPARE(readBytes(store.settingsPath()), settingsFile);
    QCOMPARE(settingsFile.count("\r\n"), 17);
}

void tst_settingsstore::extraSettingsStoreChangesOneChoice_data()
{
    QTest::addColumn<QByteArray>("atStart");    // the file as the store reads it; empty: none
    QTest::addColumn<QByteArray>("meanwhile");  // the file as another run leaves it before the change
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QByteArray>("written");    // the file afterwards; empty: none

    // With no file, a change to problemMarks writes every line, the others at their defaults:
    // LineNumbers false, Colours and Completion true.
    QTest::newRow("no file: the three choices written")
        << QByteArray() << QByteArray() << u"problemMarks"_s << false
        << QByteArray("LineNumbers=#FALSE#\r\nProblemMarks=#FALSE#\r\nColours=#TRUE#\r\nCompletion=#TRUE#\r\n");
    // Setting lineNumbers to the false it already holds writes nothing, so no file is made.
    QTest::newRow("the value it holds: nothing written")
        << QByteArray() << QByteArray() << u"lineNumbers"_s << false << QByteArray();
    QTest::newRow("the other choices and lines of unknown names kept in their places")
        << QByteArray("Later=7\r\nColours=#FALSE#\r\n\x93\xfa=\x82\r\nLineNumbers=#TRUE#\r\n") << QByteArray()
        << u"problemMarks"_s << false
        << QByteArray("Later=7\r\nColours=#FALSE#\r\n\x93\xfa=\x82\r\nLineNumbers=#TRUE#\r\nProblemMarks=#FALSE#\r\nCompletion=#TRUE#\r\n");
    // The store reads the file again before writing, so the other run's LineNumbers, ProblemMarks
    // and Later lines are kept, only Colours changes, and Completion is appended.
    QTest::newRow("another run's change since the start kept")
        << QByteArray("LineNumbers=#FALSE#\r\nProblemMarks=#TRUE#\r\nColours=#TRUE#\r\n")
        << QByteArray("LineNumbers=#TRUE#\r\nProblemMarks=#FALSE#\r\nColours=#TRUE#\r\nLater=1\r\n")
        << u"colours"_s << false
        << QByteArray("LineNumbers=#TRUE#\r\nProblemMarks=#FALSE#\r\nColours=#FALSE#\r\nLater=1\r\nCompletion=#TRUE#\r\n");
}

void tst_settingsstore::extraSettingsStoreChangesOneChoice()
{
    QFETCH(QByteArray, atStart);
    QFETCH(QByteArray, meanwhile);
    QFETCH(QString, choice);
    QFETCH(bool, on);
    QFETCH(QByteArray, written);
    // Maps each row's choice name to the member it changes; Completion has no entry, so a row
    // naming it would stop at QVERIFY(member).
    const QHash<QString, bool ExtraSettings::*> choices = {{u"lineNumbers"_s, &ExtraSettings::lineNumbers},
                                                           {u"problemMarks"_s, &ExtraSettings::problemMarks},
                                                           {u"colours"_s, &ExtraSettings::colours}};
    bool ExtraSettings::*member = choices.value(choice);
    QVERIFY(member);

    QTemporaryDir dir;
    const QString path = dir.filePath(ExtraSettingsFile::FileName);
    if (!atStart.isEmpty())
        writeBytes(path, atStart);
    ExtraSettingsStore store(dir.path());
    // before is parsed from the start bytes as the test knows them; an empty row parses to the
    // defaults, as with no file.
    const ExtraSettings before = ExtraSettingsFile::parse(atStart);
    QCOMPARE(store.settings(), before);
    if (!meanwhile.isEmpty())
        writeBytes(path, meanwhile);

    // changed fires once when the value differs from what the store showed at start, and not at
    // all when it is the same.
    QSignalSpy changed(&store, &ExtraSettingsStore::changed);
    QVERIFY(store.set(member, on));
    // This run shows the choices it started with, and the one changed.
    ExtraSettings expected = before;
    expected.*member = on;
    // The store reports its start settings with only the chosen member changed, not the values
    // another run wrote to the file meanwhile.
    QCOMPARE(store.settings(), expected);
    QCOMPARE(changed.size(), before.*member == on ? 0 : 1);
    QCOMPARE(QFile::exists(path), !written.isEmpty());
    if (!written.isEmpty())
        QCOMPARE(readBytes(path), written);
    // The next run starts with what the file holds.
    QCOMPARE(ExtraSettingsStore(dir.path()).settings(), ExtraSettingsFile::parse(written));
}

QTEST_APPLESS_MAIN(tst_settingsstore)
#include "tst_settingsstore.moc"
