// The parts of the document's owner that keep the author's work safe, each
// on its own: the change watch, the open-file marks and the recovery offer,
// with the file identity and the marks' folder beneath them.

#include "app/changewatch.h"
#include "app/openfilemarks.h"
#include "app/recoveryoffer.h"
#include "documents/messages.h"
#include "support/scriptedservices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using namespace Qt::StringLiterals;
using Answer = Prompter::Answer;

namespace {

// Turns a plain path into the FilePath the parts under test take, so each call site stays one
// short expression.
FilePath fp(const QString &path)
{
    return FilePath::fromName(path);
}

}  // namespace

// Each slot tests one part alone against ScriptedServices, whose prompter records every shown
// message and replays queued answers, so a check covers both what was asked and what the part
// decided.
class tst_documentparts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void changeWatch_data();
    void changeWatch();
    void changeWatchAsksOncePerDeclinedChange();
    void openFileMarks();
    void recoveryOffer();
};

void tst_documentparts::initTestCase()
{
    // Copies of cut saves are looked for in the cache folder: this test's own.
    static QTemporaryDir cache;
    // The QTemporaryDir is static, so the folder lasts until the process ends and every slot after
    // this one finds the variable pointing at a folder that exists.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
}

// Each row names what is done to the file after the watch has seen it, and what a later overwrite
// check must show: an empty "asked" means nothing, "gone" a notice, "overwrite" the overwrite
// question.
void tst_documentparts::changeWatch_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("asked");
    QTest::newRow("untouched") << u"none"_s << QString();
    // Touched but the same content is no change.
    QTest::newRow("touched, same content") << u"touch"_s << QString();
    QTest::newRow("written again with the same bytes") << u"same"_s << QString();
    QTest::newRow("replaced by another file, same bytes") << u"replace same"_s << QString();
    QTest::newRow("changed") << u"change"_s << u"overwrite"_s;
    // Size, inode and time as they were: only the status change time tells.
    QTest::newRow("rewritten in place, its time put back") << u"rewrite"_s << u"overwrite"_s;
    QTest::newRow("gone") << u"remove"_s << u"gone"_s;
}

// The file is written and seen first, then altered as the row says, then offerReload and
// mayOverwrite run in that order, with a single No queued only before the second.
void tst_documentparts::changeWatch()
{
    QFETCH(QString, what);
    QFETCH(QString, asked);
    ScriptedServices s;
    const QString path = s.path(u"a.exs"_s);
    writeBytes(path, "nowpc\r\n");
    ChangeWatch watch(&s.prompter);
    QVERIFY(watch.mayOverwrite(fp(path)));  // nothing known yet: nothing to ask
    // The bytes passed here are what later checks compare the file against; until this call the
    // watch knows nothing, as the check above shows.
    watch.seen(fp(path), "nowpc\r\n");
    QVERIFY(watch.isKnown());
    // A short pause before any change, so writes below fall at a later time than the state the
    // watch recorded.
    QTest::qSleep(10);
    if (what == u"touch") {
        // A null times pointer sets the access and modification times to now; the bytes stay as
        // they were.
        QCOMPARE(::utime(QFile::encodeName(path).constData(), nullptr), 0);
    } else if (what == u"same") {
        writeBytes(path, "nowpc\r\n");
    } else if (what == u"replace same") {
        writeBytes(s.path(u"b.exs"_s), "nowpc\r\n");
        // The renamed copy gives the path a different file with identical bytes, so identity
        // changes while content does not.
        QVERIFY(QFile::remove(path) && QFile::rename(s.path(u"b.exs"_s), path));
    } else if (what == u"rewrite") {
        // Both contents are seven bytes, so after the old access and modification times are put
        // back with utimensat, size, inode and those times match the seen state.
        struct stat was {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &was), 0);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.write("nowpt\r\n");
        f.close();
        const struct timespec times[2] = {was.st_atim, was.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        } else if (what == u"change") {
        writeBytes(path, "nowpt\r\n");
    } else if (what == u"remove") {
        QVERIFY(QFile::remove(path));
    }
    // In every row but "change", offerReload must report that nothing is to be reloaded; in that
    // row its result is not checked.
    QVERIFY(!watch.offerReload(fp(path)) || what == u"change");
    // Drops whatever offerReload showed, so the checks below count only what mayOverwrite shows.
    s.prompter.shown.clear();
    s.prompter.answers.enqueue(Answer::No);
    // With No queued, a row that raises the overwrite question gets false; rows that ask nothing
    // leave the No unused.
    const bool may = watch.mayOverwrite(fp(path));
    if (asked.isEmpty()) {
        QVERIFY(may);
        QVERIFY(s.prompter.shown.isEmpty());
    } else if (asked == u"gone") {
        QVERIFY(may);
        QCOMPARE(s.prompter.shown.size(), 1);
        QCOMPARE(s.prompter.shown[0].text, Messages::fileGoneNotice(path));
    } else {
        QVERIFY(!may);
        QCOMPARE(s.prompter.shown.size(), 1);
        QCOMPARE(s.prompter.shown[0].text, Messages::overwriteChangedQuestion(path));
    }
}

// A declined reload is remembered for that content: the same change is not asked about twice,
// while a newer write is asked about again.
void tst_documentparts::changeWatchAsksOncePerDeclinedChange()
{
    ScriptedServices s;
    const QString path = s.path(u"a.exs"_s);
    writeBytes(path, "nowpc\r\n");
    ChangeWatch watch(&s.prompter);
    watch.seen(fp(path), "nowpc\r\n");
    writeBytes(path, "theirs\r\n");
    s.prompter.answers.enqueue(Answer::No);
    QVERIFY(!watch.offerReload(fp(path)));
    // Returns false without a second question, as the count of one below confirms.
    QVERIFY(!watch.offerReload(fp(path)));
    QCOMPARE(s.prompter.shown.size(), 1);
    QCOMPARE(s.prompter.shown[0].text, Messages::reloadChangedQuestion(path));
    writeBytes(path, "theirs again\r\n");
    s.prompter.answers.enqueue(Answer::Yes);
    // The newer bytes raise a second question, and Yes makes offerReload return true.
    QVERIFY(watch.offerReload(fp(path)));
    // Forgotten (a restore): nothing is known, nothing asked.
    watch.forget();
    // With nothing known after forget, no question is shown, so the count stays at two.
    QVERIFY(!watch.offerReload(fp(path)));
    QCOMPARE(s.prompter.shown.size(), 2);
}

// Marks are files in one folder, one per file and key; the lambda answers whether a key's program
// runs, reading a list the test edits partway through.
void tst_documentparts::openFileMarks()
{
    ScriptedServices s;
    const FilePath folder = fp(s.path(u"marks"_s));
    const QString a = s.path(u"a.exs"_s), b = s.path(u"b.exs"_s);
    writeBytes(a, "a\r\n");
    writeBytes(b, "b\r\n");
    QStringList running{u"1-1"_s, u"2-2"_s};
    const auto isRunning = [&](QStringView key) { return running.contains(key.toString()); };
    // A mark for b under another key, as a second running copy would leave it.
    QVERIFY(OpenMarks::take(folder, fp(b), u"2-2"_s));
    // Another name for the same file is the same file.
    QVERIFY(QFile::link(b, s.path(u"link.exs"_s)));
    QCOMPARE(OpenMarks::pathFor(folder, fp(s.path(u"link.exs"_s)), u"2-2"_s), OpenMarks::pathFor(folder, fp(b), u"2-2"_s));
    {
        // The object lives only in this block; the check after it shows that ending it leaves no
        // mark files behind.
        OpenFileMarks marks(folder, u"1-1"_s, &s.prompter, isRunning);
        QVERIFY(marks.mayOpen(fp(a)));
        marks.follow(fp(a));
        QVERIFY(QFile::exists(OpenMarks::pathFor(folder, fp(a), u"1-1"_s).name()));

        s.prompter.answers.enqueue(Answer::No);
        // The link resolves to b, held under 2-2 while that key is listed as running, so the
        // question is shown and No refuses the open.
        QVERIFY(!marks.mayOpen(fp(s.path(u"link.exs"_s))));
        QCOMPARE(s.prompter.shown[0].text, Messages::openElsewhereQuestion(s.path(u"link.exs"_s)));
        // The other copy ended: its mark is stale, removed, and nothing is asked.
        running.removeAll(u"2-2"_s);
        // With 2-2 no longer listed, mayOpen deletes its mark and allows the open without asking.
        QVERIFY(marks.mayOpen(fp(b)));
        QVERIFY(!QFile::exists(OpenMarks::pathFor(folder, fp(b), u"2-2"_s).name()));
        QCOMPARE(s.prompter.shown.size(), 1);

        // Following b moves this object's mark: a's mark is removed.
        marks.follow(fp(b));
        QVERIFY(!QFile::exists(OpenMarks::pathFor(folder, fp(a), u"1-1"_s).name()));
        // A mark holds the file's path, for a person looking into the folder.
        QCOMPARE(readBytes(OpenMarks::pathFor(folder, fp(b), u"1-1"_s).name()), QFile::encodeName(b) + '\n');
    }
    // QDir::Hidden is included so marks with dot-leading names would be counted too.
    QCOMPARE(QDir(folder.name()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// find keeps only journals whose key the predicate reports as not running; the offer's ask maps a
// chosen index to an answer and discard removes the journals it found.
void tst_documentparts::recoveryOffer()
{
    ScriptedServices s;
    const FilePath folder = s.services().recoveryDir;
    // With the folder not yet made, find returns an empty offer rather than failing.
    QVERIFY(RecoveryOffer::find(folder, LeftoverCopies(), [](QStringView) { return false; }).isEmpty());
    QVERIFY(QDir().mkpath(folder.name()));
    RecoveryJournal::Entry e;
    e.documentPath = fp(s.path(u"a.exs"_s));
    e.lastEdit = QDateTime::fromString(u"2026-12-13T07:00:00Z"_s, Qt::ISODate);
    e.content = "x\r\n";
    writeBytes(RecoveryJournal::pathFor(folder, u"7-7"_s).name(), RecoveryJournal::serialize(e));
    writeBytes(RecoveryJournal::pathFor(folder, u"8-8"_s).name(), RecoveryJournal::serialize(e));
    // Both journals hold the same entry; the predicate marks 8-8 as running, so only the 7-7
    // journal is offered.
    const RecoveryOffer offer = RecoveryOffer::find(folder, LeftoverCopies(), [](QStringView key) { return key == u"8-8"; });
    QCOMPARE(offer.journals.size(), 1);

    // Choice 0 maps to Restore, 1 to Discard and 2 to Later; the same offer is asked three times,
    // so asking leaves it usable.
    for (const int choice : {2, 0, 1}) {
        s.prompter.choiceAnswers.enqueue(choice);
        const auto answer = offer.ask(s.prompter);
        QCOMPARE(answer, choice == 0   ? RecoveryOffer::Answer::Restore
                         : choice == 1 ? RecoveryOffer::Answer::Discard
                                       : RecoveryOffer::Answer::Later);
    }
    QCOMPARE(s.prompter.shown[0].title, Messages::RecoveryTitle);
    // The text must hold the file name followed by the last edit in local time as yyyy/MM/dd HH:mm
    // inside full-width parentheses; on failure the whole text is printed.
    QVERIFY2(s.prompter.shown[0].text.contains(
                 u"a.exs（"_s + e.lastEdit.toLocalTime().toString(u"yyyy/MM/dd HH:mm"_s) + u"）"_s),
             qPrintable(s.prompter.shown[0].text));
    // Only the offered journal is removed; the one whose program runs stays.
    offer.discard();
    QVERIFY(!QFile::exists(RecoveryJournal::pathFor(folder, u"7-7"_s).name()));
    QVERIFY(QFile::exists(RecoveryJournal::pathFor(folder, u"8-8"_s).name()));  // its program runs
}

QTEST_GUILESS_MAIN(tst_documentparts)
#include "tst_documentparts.moc"
