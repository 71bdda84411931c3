// The document's owner without a window: a fake text, scripted questions,
// dialogs and hourglass, and real files in a folder of the test's own.

#include "app/documentsession.h"
#include "documents/commandline.h"
#include "documents/documentfile.h"
#include "documents/messages.h"
#include "documents/openmarks.h"
#include "documents/recoveryjournal.h"
#include "documents/vocabulary.h"
#include "platform/processes.h"
#include "support/fakedocument.h"
#include "support/scriptedservices.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;
using Answer = Prompter::Answer;
using Pointer = Hourglass::Pointer;

namespace {

// Bundles one DocumentSession with its scripted services, dialogs, hourglass and fake document;
// members are built in declaration order, so s exists before copies asks it for a path.
struct Session {
    ScriptedServices s;
    ScriptedDocumentDialogs dialogs;
    ScriptedHourglass hourglass;
    FakeDocument doc;
    // The copies of files written in place: in the folder the services name.
    LeftoverCopies copies{FilePath::fromName(s.path(QStringLiteral("copies")))};
    // Declared last, so it is destroyed first, before the document and scripted parts it was
    // handed pointers to.
    std::unique_ptr<DocumentSession> session;

    Session()
    {
        // A local Services value taken from the scripted ones; this Session's dialogs, hourglass
        // and copies folder are put in before the session is made, so it sees them from its start.
        Services services = s.services();
        services.documentDialogs = &dialogs;
        services.hourglass = &hourglass;
        services.copyDir = copies.folder();
        session = std::make_unique<DocumentSession>(&doc, services);
    }
    // Writes the bytes under the test's folder and returns the full path the session will be
    // given.
    QString file(const QString &name, const QByteArray &bytes)
    {
        writeBytes(s.path(name), bytes);
        return s.path(name);
    }
    void edit(const QString &text)
    {
        doc.type(text);
    }
    // Titles of every shown message in order, for comparing the whole sequence in one check.
    QStringList titles() const
    {
        QStringList t;
        for (const auto &shown : s.prompter.shown)
            t << shown.title;
        return t;
    }
};

}  // namespace

// Each slot drives a whole DocumentSession through real files, checking the text, files, recent
// list, marks and journals it leaves and every question it shows.
class tst_documentsession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void openSaveAndSaveAs();
    void saveQuestions_data();
    void saveQuestions();
    void recentEntries();
    void commandLine_data();
    void commandLine();
    void newDocuments_data();
    void newDocuments();
    void recoveryOfAJournal();
    void anotherProgramsChange();
    void openMarks();
    void questionsShowTheOrdinaryPointer();
    void restoredDocumentAsksBeforeOverwritingAChange();
    void journalThatCannotBeWrittenIsSaid();
    void declinedLeftoverCopyIsKept();
};

void tst_documentsession::initTestCase()
{
    // Copies of cut saves are kept in the cache folder: this test's own.
    static QTemporaryDir cache;
    // The static QTemporaryDir keeps the folder until the process ends, so all slots share it.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
}

void tst_documentsession::openSaveAndSaveAs()
{
    Session f;
    const QString a = f.file(u"a.exs"_s, "nowpc\r\n");
    f.s.fileDialogs.openAnswers.enqueue(a);
    // FileOpen shows the open dialog, whose queued answer names a.
    f.session->FileOpen();
    QCOMPARE(f.s.fileDialogs.opened.size(), 1);
    QCOMPARE(f.s.fileDialogs.opened[0].title, Messages::OpenTitle);
    // The file's CR LF line end is not part of the document text; the save below writes it back.
    QCOMPARE(f.doc.text(), u"nowpc"_s);
    QCOMPARE(f.session->filePass(), a);
    QCOMPARE(f.session->recentFiles().path(1), a);
    QVERIFY(!f.session->isModified());
    // Busy was shown while reading, and an empty stack means every pointer pushed was popped
    // again.
    QVERIFY(f.hourglass.shown.contains(Pointer::Busy));
    QVERIFY(f.hourglass.stack.isEmpty());

    f.edit(u"nowpt"_s);
    QVERIFY(f.session->isModified());
    // A file is known, so FileSave writes to it without a dialog.
    QVERIFY(f.session->FileSave());
    QCOMPARE(readBytes(a), QByteArray("nowpt\r\n"));
    QVERIFY(!f.session->isModified());

    // Save as: cancelled changes nothing; a name writes there and becomes the file.
    QVERIFY(!f.session->FileSaveAs());
    QCOMPARE(f.session->filePass(), a);
    const QString b = f.s.path(u"b.exs"_s);
    f.s.fileDialogs.saveAnswers.enqueue(b);
    QVERIFY(f.session->FileSaveAs());
    QCOMPARE(readBytes(b), QByteArray("nowpt\r\n"));
    QCOMPARE(f.session->filePass(), b);
    // The recent list puts the newest name at 1, moving a to 2.
    QCOMPARE(f.session->recentFiles().path(1), b);
    QCOMPARE(f.session->recentFiles().path(2), a);
    // No step in this sequence showed any message.
    QVERIFY(f.s.prompter.shown.isEmpty());
}

// Rows cross closing and replacing with the three answers on a document that has a file, plus Yes
// on a document without one, where no save name is queued so the save-as dialog comes back empty.
void tst_documentsession::saveQuestions_data()
{
    QTest::addColumn<bool>("closing");
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    for (const bool closing : {false, true}) {
        const char *q = closing ? "closing" : "replacing";
        QTest::addRow("%s: yes saves", q) << closing << true << int(Answer::Yes) << true << true;
        QTest::addRow("%s: no discards", q) << closing << true << int(Answer::No) << true << false;
        QTest::addRow("%s: cancel stays", q) << closing << true << int(Answer::Cancel) << false << false;
        // Yes with a save-as dialog cancelled: the edits are in no file.
        QTest::addRow("%s: yes, save as cancelled", q) << closing << false << int(Answer::Yes) << false << false;
    }
}

void tst_documentsession::saveQuestions()
{
    QFETCH(bool, closing);
    QFETCH(bool, hasFile);
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    Session f;
    const QString a = f.file(u"a.exs"_s, "nowpc\r\n");
    // Without this open the document has no file, so Yes has to go through save-as.
    if (hasFile)
        QVERIFY(f.session->openDocument(FilePath::fromName(a), DocumentSession::OpenSource::Dialog));
    // Nothing edited: nothing asked.
    QVERIFY(closing ? f.session->askSaveBeforeClosing() : f.session->askSaveBeforeDiscard());
    QVERIFY(f.s.prompter.shown.isEmpty());

    f.edit(u"nowpt"_s);
    f.s.prompter.answers.enqueue(Answer(answer));
    // The result tells the caller whether it may go on with closing or replacing.
    QCOMPARE(closing ? f.session->askSaveBeforeClosing() : f.session->askSaveBeforeDiscard(), goesOn);
    QCOMPARE(f.s.prompter.shown.size(), 1);
    QCOMPARE(f.s.prompter.shown[0].text, closing ? Messages::CloseQuestion : Messages::DiscardQuestion);
    QCOMPARE(f.s.prompter.shown[0].title, Messages::SaveConfirmTitle);
    QCOMPARE(f.s.prompter.shown[0].buttons, Prompter::Buttons::YesNoCancel);
    // a's bytes show whether Yes saved; in the rows without a file, a is never touched.
    QCOMPARE(readBytes(a), saved ? QByteArray("nowpt\r\n") : QByteArray("nowpc\r\n"));
    // A save dialog appears only in the rows without a file.
    QCOMPARE(f.s.fileDialogs.saved.size(), hasFile ? 0 : 1);
}

void tst_documentsession::recentEntries()
{
    Session f;
    const QString a = f.file(u"a.exs"_s, "a\r\n"), b = f.file(u"b.exs"_s, "edit=command\r\n");
    QVERIFY(f.session->openDocument(FilePath::fromName(a), DocumentSession::OpenSource::Dialog));
    QVERIFY(f.session->openDocument(FilePath::fromName(b), DocumentSession::OpenSource::Dialog));
    // b's content turns command mode on, as checked.
    QVERIFY(f.session->commandMode());
    QCOMPARE(f.session->recentFiles().count(), 2);
    // The second entry is a: it leaves command mode and comes first.
    f.session->openRecent(2);
    QCOMPARE(f.doc.text(), u"a"_s);
    QVERIFY(!f.session->commandMode());
    QCOMPARE(f.session->recentFiles().path(1), a);

    // A recent file gone: said, and nothing changes.
    QVERIFY(QFile::remove(b));
    // a now leads the list, so entry 2 is b, which was just removed.
    f.session->openRecent(2);
    QCOMPARE(f.s.prompter.shown.size(), 1);
    QCOMPARE(f.s.prompter.shown[0].text, Messages::FileNotFound);
    QCOMPARE(f.s.prompter.shown[0].title, Messages::ErrorTitle);
    // The failed open leaves a as the current file.
    QCOMPARE(f.session->filePass(), a);
}

// chosen is the name the chooser answers with, absent meaning cancelled; choosers, wizards and
// warnings count the choosers, wizards and messages shown; text is the document text afterwards.
void tst_documentsession::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<std::optional<QString>>("chosen");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("choosers");
    QTest::addColumn<int>("wizards");
    QTest::addColumn<int>("warnings");
    // With no files, the wizard's composed text queued below becomes the document.
    QTest::newRow("none: the wizard") << QStringList() << std::optional<QString>() << u"edit=title"_s << 0 << 1 << 0;
    QTest::newRow("one: loaded") << QStringList{u"a.exs"_s} << std::optional<QString>() << u"a"_s << 0 << 0 << 0;
    // The "/" stays as given; the chooser offers only a and b.
    QTest::newRow("several: chosen") << QStringList{u"a.exs"_s, u"/"_s, u"b.exs"_s}
                                     << std::optional<QString>(u"b.exs"_s) << u"b"_s << 1 << 0 << 0;
    // A cancelled chooser leaves the text set before the arguments are examined.
    QTest::newRow("several: cancelled") << QStringList{u"a.exs"_s, u"/"_s, u"b.exs"_s} << std::optional<QString>()
                                        << u"edit=topic"_s << 1 << 0 << 0;
    // Another extension is warned about and stays a candidate.
    QTest::newRow("other extension") << QStringList{u"a.txt"_s} << std::optional<QString>() << u"edit=topic"_s << 0
                                     << 0 << 2;
}

void tst_documentsession::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(std::optional<QString>, chosen);
    QFETCH(QString, text);
    QFETCH(int, choosers);
    QFETCH(int, wizards);
    QFETCH(int, warnings);
    Session f;
    f.file(u"a.exs"_s, "a\r\n");
    f.file(u"b.exs"_s, "b\r\n");
    // Starting text, so rows that load nothing show it unchanged.
    f.doc.setDocumentText(Vocabulary::EditTopic);
    // Names become full paths in the test's folder; "/" is left alone.
    for (QString &argument : arguments) {
        if (argument != u"/")
            argument = f.s.path(argument);
    }
    if (chosen)
        f.dialogs.chooserAnswers.enqueue(f.s.path(*chosen));
    // Queued in every row, but only the row without arguments shows a wizard.
    f.dialogs.wizardAnswers.enqueue(DocumentDialogs::Composed{u"edit=title"_s, false});
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes << argument.toUtf8();
    // Arguments go in as UTF-8 bytes, the form CommandLine::files takes.
    f.session->examineCommandLine(CommandLine::files(bytes));
    QCOMPARE(f.doc.text(), text);
    QCOMPARE(f.dialogs.choosersShown.size(), choosers);
    if (choosers)
        QCOMPARE(f.dialogs.choosersShown[0], QStringList({f.s.path(u"a.exs"_s), f.s.path(u"b.exs"_s)}));
    QCOMPARE(f.dialogs.wizardsShown, wizards);
    QCOMPARE(f.s.prompter.shown.size(), warnings);
    // A listed file is loaded as it is: no recent entry.
    QCOMPARE(f.session->recentFiles().count(), 0);
}

// answer replies to the first question; way is the new-document dialog's answer, absent when that
// dialog is cancelled; text and command are the expected document text and mode afterwards.
void tst_documentsession::newDocuments_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<std::optional<DocumentDialogs::NewWay>>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("command");
    using Way = DocumentDialogs::NewWay;
    QTest::newRow("no: kept") << int(Answer::No) << std::optional<Way>() << u"mine"_s << true;
    QTest::newRow("blank page") << int(Answer::Yes) << std::optional<Way>(Way{true, {}}) << u"edit=topic"_s << false;
    QTest::newRow("wizard, command")
        << int(Answer::Yes) << std::optional<Way>(Way{false, DocumentDialogs::Composed{u"edit=command"_s, true}})
        << u"edit=command"_s << true;
    QTest::newRow("wizard cancelled") << int(Answer::Yes) << std::optional<Way>(Way{false, {}}) << QString() << true;
    // Yes, then a cancelled dialog: the text is still emptied and the file name dropped, as in the
    // "wizard cancelled" row.
    QTest::newRow("question cancelled") << int(Answer::Yes) << std::optional<Way>() << QString() << true;
}

void tst_documentsession::newDocuments()
{
    QFETCH(int, answer);
    QFETCH(std::optional<DocumentDialogs::NewWay>, way);
    QFETCH(QString, text);
    QFETCH(bool, command);
    Session f;
    const QString a = f.file(u"a.exs"_s, "mine\r\nedit=command\r\n");
    QVERIFY(f.session->openDocument(FilePath::fromName(a), DocumentSession::OpenSource::Dialog));
    // Typing makes the document modified while command mode from opening a stays on.
    f.doc.type(u"mine"_s);
    f.s.prompter.answers.enqueue(Answer(answer));
    if (way)
        f.dialogs.newWayAnswers.enqueue(*way);
    f.session->newDocument();
    QCOMPARE(f.s.prompter.shown[0].text, Messages::NewShortcutQuestion);
    QCOMPARE(f.doc.text(), text);
    QCOMPARE(f.session->commandMode(), command);
    // Every Yes row ends with no file name, whichever way the rest goes.
    QCOMPARE(f.session->filePass().isEmpty(), answer == int(Answer::Yes));
    // No keeps the author's edits as they were.
    QCOMPARE(f.session->isModified(), answer == int(Answer::No));
}

void tst_documentsession::recoveryOfAJournal()
{
    Session f;
    const QString a = f.file(u"a.exs"_s, "old\r\n");
    RecoveryJournal::Entry e;
    e.documentPath = FilePath::fromName(a);
    e.lastEdit = QDateTime::currentDateTimeUtc();
    e.content = "unsaved\r\n";
    const FilePath folder = f.s.services().recoveryDir;
    QVERIFY(QDir().mkpath(folder.name()));
    const FilePath journal = RecoveryJournal::pathFor(folder, u"999999999-7"_s);
    // Written straight into the recovery folder in RecoveryJournal's own format, so offerRecovery
    // finds it on its next search.
    writeBytes(journal.name(), RecoveryJournal::serialize(e));

    // Choice 0 is Restore, the first of the three choices checked next.
    f.s.prompter.choiceAnswers.enqueue(0);
    QVERIFY(f.session->offerRecovery());
    QCOMPARE(f.s.prompter.choicesShown[0],
             QStringList({Messages::RecoveryRestore, Messages::RecoveryDiscard, Messages::RecoveryLater}));
    QCOMPARE(f.doc.text(), u"unsaved"_s);
    QCOMPARE(f.session->filePass(), a);
    // The restored text differs from the file, which holds the old bytes until the save.
    QVERIFY(f.session->isModified());
    // The journal is this run's now, until the document is saved.
    QVERIFY(!QFile::exists(journal.name()));
    QVERIFY(QFile::exists(f.session->journalPath()));
    QVERIFY(f.session->FileSave());
    QCOMPARE(readBytes(a), QByteArray("unsaved\r\n"));
    // The removal may come after FileSave returns, so the check retries until its timeout.
    QTRY_VERIFY(!QFile::exists(f.session->journalPath()));
}

void tst_documentsession::anotherProgramsChange()
{
    Session f;
    const QString a = f.file(u"a.exs"_s, "mine\r\n");
    QVERIFY(f.session->openDocument(FilePath::fromName(a), DocumentSession::OpenSource::Dialog));
    // Nothing changed since the open, so no question is shown.
    f.session->checkOutsideChange();
    QVERIFY(f.s.prompter.shown.isEmpty());

    // No: kept, and not asked again about the same change.
    writeBytes(a, "theirs\r\n");
    f.s.prompter.answers.enqueue(Answer::No);
    f.session->checkOutsideChange();
    f.session->checkOutsideChange();
    // Two checks of the same change showed one question, with this title.
    QCOMPARE(f.titles(), QStringList{Messages::OutsideChangeTitle});
    QCOMPARE(f.s.prompter.shown[0].text, Messages::reloadChangedQuestion(a));
    QCOMPARE(f.doc.text(), u"mine"_s);

    // Another change: asked, and Yes reads it.
    writeBytes(a, "theirs again\r\n");
    f.s.prompter.answers.enqueue(Answer::Yes);
    f.session->checkOutsideChange();
    QCOMPARE(f.s.prompter.shown.size(), 2);
    QCOMPARE(f.doc.text(), u"theirs again"_s);

    // Edited here and changed there: the save asks before it overwrites.
    f.edit(u"mine again"_s);
    writeBytes(a, "theirs a third time\r\n");
    f.s.prompter.answers.enqueue(Answer::No);
    // On No, FileSave returns false and the other program's bytes stay.
    QVERIFY(!f.session->FileSave());
    QCOMPARE(f.s.prompter.shown.last().text, Messages::overwriteChangedQuestion(a));
    QCOMPARE(readBytes(a), QByteArray("theirs a third time\r\n"));
    f.s.prompter.answers.enqueue(Answer::Yes);
    // Yes overwrites with the edited text and its CR LF line end.
    QVERIFY(f.session->FileSave());
    QCOMPARE(readBytes(a), QByteArray("mine again\r\n"));
}

void tst_documentsession::openMarks()
{
    Session f;
    const FilePath marks = f.s.services().markDir;
    const QString own = Processes::current().key();
    const QString a = f.file(u"a.exs"_s, "a\r\n"), b = f.file(u"b.exs"_s, "b\r\n");
    QProcess other;
    // A real child process serves as another running copy, so the mark under its key counts as
    // live.
    other.start(u"sleep"_s, {u"60"_s});
    QVERIFY(other.waitForStarted());
    const auto otherId = Processes::identityOf(other.processId());
    QVERIFY(otherId);
    QVERIFY(OpenMarks::take(marks, FilePath::fromName(b), otherId->key()));

    QVERIFY(f.session->openDocument(FilePath::fromName(a), DocumentSession::OpenSource::Dialog));
    QVERIFY(QFile::exists(OpenMarks::pathFor(marks, FilePath::fromName(a), own).name()));
    f.s.prompter.answers.enqueue(Answer::No);
    // No refuses the open, and a stays the current file.
    QVERIFY(!f.session->openDocument(FilePath::fromName(b), DocumentSession::OpenSource::Dialog));
    QCOMPARE(f.s.prompter.shown[0].text, Messages::openElsewhereQuestion(b));
    QCOMPARE(f.session->filePass(), a);

    // Saved under another name: the mark follows.
    f.s.fileDialogs.saveAnswers.enqueue(f.s.path(u"c.exs"_s));
    QVERIFY(f.session->FileSaveAs());
    QVERIFY(!QFile::exists(OpenMarks::pathFor(marks, FilePath::fromName(a), own).name()));
    QVERIFY(QFile::exists(OpenMarks::pathFor(marks, FilePath::fromName(f.s.path(u"c.exs"_s)), own).name()));
    // Closing normally removes this run's last mark.
    f.session->closeNormally();
    QVERIFY(!QFile::exists(OpenMarks::pathFor(marks, FilePath::fromName(f.s.path(u"c.exs"_s)), own).name()));
    // The child is killed and reaped so it does not outlive the test.
    other.kill();
    other.waitForFinished();
}

void tst_documentsession::questionsShowTheOrdinaryPointer()
{
    // A file another editor wrote in UTF-8: its question comes while the
    // file is being read, over the hourglass.
    Session f;
    const QString a = f.file(u"a.exs"_s, "textin={日本語}\r\n");
    f.s.prompter.answers.enqueue(Answer::Yes);
    QVERIFY(f.session->openDocument(FilePath::fromName(a), DocumentSession::OpenSource::Dialog));
    QCOMPARE(f.s.prompter.shown.size(), 1);
    QCOMPARE(f.s.prompter.shown[0].title, Messages::Utf8Title);
    // The pointer went from Busy to Question while the question was up, and every pushed pointer
    // was popped afterwards.
    QCOMPARE(f.hourglass.shown, QList<Pointer>({Pointer::Busy, Pointer::Question}));
    QVERIFY(f.hourglass.stack.isEmpty());
    QCOMPARE(f.doc.text(), u"textin={日本語}"_s);
    // After Yes, the text is read as UTF-8 and the document counts as modified.
    QVERIFY(f.session->isModified());
}

// A journal of this run, handed to the next start as a killed run's.
static FilePath leaveAsKilledRun(Session &f)
{
    // Writes the journal now, so there is a file to rename.
    f.session->keepForRecovery();
    const FilePath journal = FilePath::fromName(f.session->journalPath());
    const FilePath orphan = RecoveryJournal::pathFor(f.s.services().recoveryDir, u"999999999-3"_s);
    // An empty FilePath reports a failed rename to the caller.
    if (!QFile::rename(journal.name(), orphan.name()))
        return {};
    return orphan;
}

void tst_documentsession::restoredDocumentAsksBeforeOverwritingAChange()
{
    // Edited, killed, and the file changed by another program before the
    // next start: the restored edits must not overwrite the change unasked.
    Session f;
    const QString a = f.file(u"a.exs"_s, "read\r\n");
    QVERIFY(f.session->openDocument(FilePath::fromName(a), DocumentSession::OpenSource::Dialog));
    f.edit(u"mine"_s);
    const FilePath orphan = leaveAsKilledRun(f);
    QVERIFY(!orphan.isEmpty());
    writeBytes(a, "theirs\r\n");

    // The restoring session gets f's folders but next's dialogs and prompter, so it finds f's
    // journal while its questions land in next's records.
    Session next;
    next.s.prompter.choiceAnswers.enqueue(0);
    Services services = f.s.services();
    services.documentDialogs = &next.dialogs;
    services.prompter = &next.s.prompter;
    DocumentSession restored(&next.doc, services);
    QVERIFY(restored.offerRecovery());
    QCOMPARE(next.doc.text(), u"mine"_s);
    next.s.prompter.answers.enqueue(Answer::No);
    // The journal remembers the file as it was when read, so the outside change makes the save
    // ask, and No leaves the other program's bytes.
    QVERIFY(!restored.FileSave());
    QCOMPARE(next.s.prompter.shown.last().text, Messages::overwriteChangedQuestion(a));
    QCOMPARE(readBytes(a), QByteArray("theirs\r\n"));

    // The file as the journal knew it: saved without a question.
    writeBytes(a, "read\r\n");
    const qsizetype asked = next.s.prompter.shown.size();
    QVERIFY(restored.FileSave());
    // Same count as before: the save asked nothing.
    QCOMPARE(next.s.prompter.shown.size(), asked);
    QCOMPARE(readBytes(a), QByteArray("mine\r\n"));
}

void tst_documentsession::journalThatCannotBeWrittenIsSaid()
{
    Session f;
    // journalNotice carries a flag and a text; the checks below read the flag as true for the
    // failure notice and false once a journal is kept again.
    QSignalSpy notices(f.session.get(), &DocumentSession::journalNotice);
    // The cache folder cannot be made: a file stands where it would be.
    const QString blocked = f.s.services().recoveryDir.name();
    // A plain file at the folder's path keeps the folder from being made.
    writeBytes(blocked, "not a folder");
    const QString a = f.file(u"a.exs"_s, "read\r\n");
    QVERIFY(f.session->openDocument(FilePath::fromName(a), DocumentSession::OpenSource::Dialog));
    f.edit(u"one"_s);
    // The journal is written after the edit returns, so the test waits up to ten seconds for the
    // notice.
    QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, 10000);
    QVERIFY(notices[0][0].toBool());
    QVERIFY(notices[0][1].toString().startsWith(Messages::journalNotKept(QString()).trimmed()));
    // A notice for the window, never a box that takes the keys typed meanwhile.
    QVERIFY(f.s.prompter.shown.isEmpty());
    // Said once, not at every write that fails.
    f.edit(u"two"_s);
    f.session->keepForRecovery();
    // The writer has settled: what it has to tell is in the event queue.
    QCoreApplication::sendPostedEvents();
    // Still one notice after another failed write and a forced keep.
    QCOMPARE(notices.size(), 1);
    // Kept once more: said as well.
    QVERIFY(QFile::remove(blocked));
    f.edit(u"three"_s);
    QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 2, 10000);
    QVERIFY(!notices[1][0].toBool());
    QCOMPARE(notices[1][1].toString(), Messages::JournalKeptAgain);
    QVERIFY(f.s.prompter.shown.isEmpty());
}

void tst_documentsession::declinedLeftoverCopyIsKept()
{
    // A save in place cut short left the earlier contents; the author reads
    // the file as it is (No) and saves: the copy stays until it is given up.
    Session f;
    // No line end at the close: the file as a cut save left it.
    const QString a = f.file(u"a.exs"_s, "cut te");
    // Makes b a second hard link to a's file.
    QCOMPARE(::link(QFile::encodeName(a).constData(), QFile::encodeName(f.s.path(u"b.exs"_s)).constData()), 0);
    // The copy and an owner file naming a are laid out in the copies folder as a cut save would
    // leave them.
    const FilePath copy = f.copies.copyPath(FilePath::fromName(a));
    QVERIFY(QDir().mkpath(copy.folder().name()));
    writeBytes(copy.name(), "good\r\n");
    writeBytes(f.copies.ownerPath(FilePath::fromName(a)).name(), QFile::encodeName(a));
    // No reads the file as it is and leaves the copy alone.
    f.s.prompter.answers.enqueue(Answer::No);
    QVERIFY(f.session->openDocument(FilePath::fromName(a), DocumentSession::OpenSource::Dialog));
    QCOMPARE(f.s.prompter.shown[0].text, Messages::leftoverCopyQuestion(a));
    QCOMPARE(f.doc.text(), u"cut te"_s);
    f.edit(u"cut text"_s);
    QVERIFY(f.session->FileSave());
    QCOMPARE(readBytes(a), QByteArray("cut text\r\n"));
    QCOMPARE(readBytes(copy.name()), QByteArray("good\r\n"));
    // The save kept the copy: it is still the one listed.
    QCOMPARE(f.copies.all().size(), 1);
    // Yes the next time: taken, and the save lets it go.
    f.s.prompter.answers.enqueue(Answer::Yes);
    QVERIFY(f.session->openDocument(FilePath::fromName(a), DocumentSession::OpenSource::Dialog));
    // Yes takes the copy's content; the save that follows removes the copy.
    QCOMPARE(f.doc.text(), u"good"_s);
    QVERIFY(f.session->FileSave());
    QVERIFY(!QFile::exists(copy.name()));
}

QTEST_GUILESS_MAIN(tst_documentsession)
#include "tst_documentsession.moc"
