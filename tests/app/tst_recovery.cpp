#include "app/documentsession.h"
#include "app/frmMain.h"
#include "app/journalnotice.h"
#include "documents/documentfile.h"
#include "documents/linefile.h"
#include "documents/messages.h"
#include "documents/openmarks.h"
#include "documents/recoveryjournal.h"
#include "editor/editortext.h"
#include "platform/processes.h"
#include "support/events.h"
#include "support/scriptedservices.h"
#include "support/windows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

using namespace Qt::StringLiterals;
using Answer = Prompter::Answer;

namespace {

// Bytes that only a lossless document gives back: duplicate codes kept as
// read, a stray lead byte, a lone LF inside a line.
const QByteArray Lossless = "\xed\x40\x82\xa0\r\n\x82\r\nline\nwith LF\r\nlast\r\n";

void typeAtEnd(EditorText *editor, const QString &text)
{
    QTextCursor c = editor->textCursor();
    c.movePosition(QTextCursor::End);
    editor->setTextCursor(c);
    QTest::keyClicks(editor, text);
}

std::optional<RecoveryJournal::Entry> journalOf(const frmMain &w)
{
    const QString path = w.session()->journalPath();
    if (!QFile::exists(path))
        return std::nullopt;
    return RecoveryJournal::parse(readBytes(path));
}

// A journal left by a program that is no longer running.
QString leaveJournal(ScriptedServices &s, const RecoveryJournal::Entry &e, const QString &key = u"999999999-7"_s)
{
    QDir().mkpath(s.services().recoveryDir.name());
    const QString path = RecoveryJournal::pathFor(s.services().recoveryDir, key).name();
    writeBytes(path, RecoveryJournal::serialize(e));
    return path;
}

// What a save in place leaves when it is killed half-way: the file cut
// short, its earlier contents in the copy, and beside the copy the name of
// its file. Gives the copy's path.
QString leaveCutSave(const QString &path)
{
    writeBytes(path, "cut te");
    const QString copy = LeftoverCopies().copyPath(FilePath::fromName(path)).name();
    QDir().mkpath(QFileInfo(copy).absolutePath());
    writeBytes(copy, "good\r\n");
    writeBytes(LeftoverCopies().ownerPath(FilePath::fromName(path)).name(), QFile::encodeName(QFileInfo(path).canonicalFilePath()));
    return copy;
}

RecoveryJournal::Entry entryFor(const QString &documentPath, const QByteArray &content)
{
    RecoveryJournal::Entry e;
    e.documentPath = FilePath::fromName(documentPath);
    e.lastEdit = QDateTime::currentDateTimeUtc();
    e.content = content;
    return e;
}

}  // namespace

class tst_recovery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void journalHoldsWhatASaveWrites_data();
    void journalHoldsWhatASaveWrites();
    void journalGoesWithTheEdits();
    void editsAfterTheFirstJournalAreAppended();
    void keysGoOnPastTheNoticeThatWorkIsNotKept();
    void restoredAtStart();
    void discardAndLater();
    void outsideChangeBeforeSave();
    void reloadOffer();
    void deletedFileSavedWhereItWas();
    void endWithoutQuestionsKeepsTheJournal();
    void cutSaveOffersTheEarlierContents();
    void fileOpenInAnotherCopy();
    void cutSaveOfferedAtStart();
    void workNoDocumentHoldsIsSavedAsAFile_data();
    void workNoDocumentHoldsIsSavedAsAFile();

private:
    QTemporaryDir m_cache;
};

void tst_recovery::initTestCase()
{
    // Copies of files written in place go to the cache folder: this test's own.
    QVERIFY(m_cache.isValid());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
}

void tst_recovery::journalHoldsWhatASaveWrites_data()
{
    QTest::addColumn<QByteArray>("file");  // empty: a new document
    QTest::addColumn<QString>("typed");
    QTest::newRow("new document") << QByteArray() << u"nowpc"_s;
    QTest::newRow("file with kept bytes, edited at its end") << Lossless << u"x"_s;
    QTest::newRow("empty file") << QByteArray("") << u"seltext"_s;
}

void tst_recovery::journalHoldsWhatASaveWrites()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    MainWindowFixture f;
    QVERIFY(f.show());
    QString path;
    if (!file.isNull()) {
        path = f.s.path(u"doc.exs"_s);
        writeBytes(path, file);
        QVERIFY(f.w.session()->openDocument(FilePath::fromName(path), DocumentSession::OpenSource::Listed));
    } else {
        f.w.Text1->setDocumentText(QString());
    }
    typeAtEnd(f.w.Text1, typed);
    QTRY_VERIFY_WITH_TIMEOUT(journalOf(f.w), 8000);
    const RecoveryJournal::Entry e = *journalOf(f.w);
    QCOMPARE(e.documentPath, FilePath::fromName(path));
    QCOMPARE(e.encoding, RecoveryJournal::Encoding::CodePage);

    // The same document saved: the journal held exactly its bytes.
    const QString saved = f.s.path(u"saved.exs"_s);
    f.s.fileDialogs.saveAnswers.enqueue(saved);
    QVERIFY(f.w.session()->FileSaveAs());
    QCOMPARE(e.content, readBytes(saved));
    QTRY_VERIFY(!journalOf(f.w));
}

void tst_recovery::journalGoesWithTheEdits()
{
    // Saved, answered away, or closed after the question: no journal left.
    for (const char *end : {"save", "new document", "close"}) {
        MainWindowFixture f;
        QVERIFY(f.show());
        const QString path = f.s.path(u"doc.exs"_s);
        writeBytes(path, "nowpc\r\n");
        QVERIFY(f.w.session()->openDocument(FilePath::fromName(path), DocumentSession::OpenSource::Listed));
        typeAtEnd(f.w.Text1, u"x"_s);
        QTRY_VERIFY_WITH_TIMEOUT(journalOf(f.w), 8000);
        if (qstrcmp(end, "save") == 0) {
            QVERIFY(f.w.session()->FileSave());
        } else if (qstrcmp(end, "new document") == 0) {
            f.s.prompter.answers.enqueue(Answer::No);  // discard the edits
            QVERIFY(f.w.session()->askSaveBeforeDiscard());
            f.w.session()->setModified(false);
        } else {
            f.s.prompter.answers.enqueue(Answer::No);
            QVERIFY(f.w.close());
        }
        QTRY_VERIFY2(!QFile::exists(f.w.session()->journalPath()), end);
    }
}

void tst_recovery::editsAfterTheFirstJournalAreAppended()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    // About a megabyte of lines that only a lossless journal gives back.
    QByteArray file;
    while (file.size() < (1 << 20))
        file += Lossless;
    const QString path = f.s.path(u"doc.exs"_s);
    writeBytes(path, file);
    QVERIFY(f.w.session()->openDocument(FilePath::fromName(path), DocumentSession::OpenSource::Listed));
    typeAtEnd(f.w.Text1, u"x"_s);
    QTRY_VERIFY_WITH_TIMEOUT(journalOf(f.w), 8000);
    const QString journal = f.w.session()->journalPath();
    // Typing, a new line and a line taken away, each in its own place.
    const auto atLine = [&](int line) {
        QTextCursor c(f.w.Text1->document()->findBlockByNumber(line));
        f.w.Text1->setTextCursor(c);
    };
    const std::function<void()> edits[] = {
        [&] { atLine(3); QTest::keyClicks(f.w.Text1, u"seltext"_s); },
        [&] { atLine(5000); QTest::keyClick(f.w.Text1, Qt::Key_Return); },
        [&] { atLine(100); QTest::keyClick(f.w.Text1, Qt::Key_Backspace); },
        [&] {
            atLine(200);
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, u"亜"_s);
            QApplication::sendEvent(f.w.Text1, &key);
        },
    };
    for (const auto &edit : edits) {
        const qint64 before = QFileInfo(journal).size();
        edit();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(journal).size() != before, 8000);
        // A few lines' bytes appended, not the document's megabyte again.
        const qint64 grown = QFileInfo(journal).size() - before;
        QVERIFY2(grown > 0 && grown < 1024, qPrintable(QString::number(grown)));
        QByteArray saved;
        QVERIFY(f.w.Text1->encodeDocument(saved, nullptr));
        QCOMPARE(journalOf(f.w)->content, saved);
    }

    // Restored by the next start as a killed run's, and saved: the same bytes.
    QByteArray saved;
    QVERIFY(f.w.Text1->encodeDocument(saved, nullptr));
    ScriptedServices s;
    QDir().mkpath(s.services().recoveryDir.name());
    writeBytes(RecoveryJournal::pathFor(s.services().recoveryDir, u"999999999-7"_s).name(), readBytes(journal));
    f.w.session()->closeNormally();
    s.prompter.choiceAnswers.enqueue(0);  // 復元
    StartedWindow w(s.services(), QStringList{});
    QCOMPARE(w.session()->filePass(), path);
    QVERIFY(w.session()->FileSave());
    QCOMPARE(readBytes(path), saved);
}

void tst_recovery::keysGoOnPastTheNoticeThatWorkIsNotKept()
{
    MainWindowFixture f;
    // The cache folder cannot be made: a file stands where it would be.
    const QString blocked = f.s.services().recoveryDir.name();
    writeBytes(blocked, "not a folder");
    QVERIFY(f.show());
    f.w.Text1->setDocumentText(QString());
    typeAtEnd(f.w.Text1, u"a"_s);
    QTRY_VERIFY_WITH_TIMEOUT(f.w.journalNotice()->isVisible(), 8000);
    QVERIFY(f.w.Text1->isVisible());
    QVERIFY(f.w.journalNotice()->text().startsWith(Messages::journalNotKept(QString()).trimmed()));
    QVERIFY(f.s.prompter.shown.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    // A space and Enter, typed as the notice appears, go into the document
    // and leave the notice up.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(f.w.Text1->toPlainText(), u"a \n"_s);
    QVERIFY(f.w.journalNotice()->isVisible());
    QCOMPARE(QApplication::focusWidget(), f.w.Text1);
    // Kept again: the notice says so.
    QVERIFY(QFile::remove(blocked));
    typeAtEnd(f.w.Text1, u"b"_s);
    QTRY_COMPARE_WITH_TIMEOUT(f.w.journalNotice()->text(), Messages::JournalKeptAgain, 8000);
}

void tst_recovery::restoredAtStart()
{
    ScriptedServices s;
    const QString path = s.path(u"doc.exs"_s);
    writeBytes(path, "old\r\n");
    const QString journal = leaveJournal(s, entryFor(path, Lossless));
    s.prompter.choiceAnswers.enqueue(0);  // 復元
    StartedWindow w(s.services(), QStringList{});
    // Asked once, before the wizard, which does not come.
    QCOMPARE(s.prompter.choicesShown.size(), 1);
    QCOMPARE(s.prompter.choicesShown[0], (QStringList{u"復元"_s, u"破棄"_s, u"後で"_s}));
    QCOMPARE(s.prompter.shown[0].title, u"編集内容の復元"_s);
    QVERIFY(s.prompter.shown[0].text.startsWith(u"前回、保存されずに終了した編集内容があります。復元しますか？\r\n\r\n・doc.exs（"_s));
    QVERIFY(!QApplication::activeModalWidget());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.session()->filePass(), path);
    QVERIFY(w.session()->isModified());
    QCOMPARE(w.Panels[1]->text(), u"変更あり"_s);
    // The earlier run's journal is this run's now, until the save.
    QVERIFY(!QFile::exists(journal));
    QVERIFY(QFile::exists(w.session()->journalPath()));
    QVERIFY(w.session()->FileSave());
    QCOMPARE(readBytes(path), Lossless);
    QTRY_VERIFY(!QFile::exists(w.session()->journalPath()));
}

void tst_recovery::discardAndLater()
{
    ScriptedServices s;
    const QString file = s.path(u"named.exs"_s);
    writeBytes(file, "nowpt\r\n");
    const QString journal = leaveJournal(s, entryFor({}, "lost\r\n"));
    // 後で: the journal waits; the named file comes as usual.
    s.prompter.choiceAnswers.enqueue(2);
    {
        StartedWindow w(s.services(), QStringList{file});
        QCOMPARE(w.session()->filePass(), file);
        QVERIFY(!w.session()->isModified());
        QVERIFY(s.prompter.shown[0].text.contains(u"・新規ショートカット（未保存）（"_s));
    }
    QVERIFY(QFile::exists(journal));
    // 破棄: gone, and not asked again.
    s.prompter.choiceAnswers.enqueue(1);
    { StartedWindow w(s.services(), QStringList{file}); }
    QVERIFY(!QFile::exists(journal));
    const auto asked = s.prompter.choicesShown.size();
    { StartedWindow w(s.services(), QStringList{file}); }
    QCOMPARE(s.prompter.choicesShown.size(), asked);
    // A journal of a program still running is that program's, never offered.
    leaveJournal(s, entryFor({}, "live\r\n"), Processes::current().key());
    { StartedWindow w(s.services(), QStringList{file}); }
    QCOMPARE(s.prompter.choicesShown.size(), asked);
}

void tst_recovery::outsideChangeBeforeSave()
{
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        MainWindowFixture f;
        QVERIFY(f.show());
        const QString path = f.s.path(u"doc.exs"_s);
        writeBytes(path, "mine\r\n");
        QVERIFY(f.w.session()->openDocument(FilePath::fromName(path), DocumentSession::OpenSource::Listed));
        typeAtEnd(f.w.Text1, u"!"_s);
        writeBytes(path, "theirs\r\n");
        f.s.prompter.answers.enqueue(answer);
        QCOMPARE(f.w.session()->FileSave(), answer == Answer::Yes);
        QCOMPARE(f.s.prompter.shown.size(), 1);
        QCOMPARE(f.s.prompter.shown[0].text,
                 u"ファイル「"_s + path + u"」は、開いた後に他のプログラムによって変更されています。上書きしますか？"_s);
        QCOMPARE(readBytes(path), answer == Answer::Yes ? QByteArray("mine!\r\n") : QByteArray("theirs\r\n"));
        QCOMPARE(f.w.session()->isModified(), answer == Answer::No);
        // The file as this program last wrote it: no question at the next save.
        if (answer == Answer::Yes) {
            typeAtEnd(f.w.Text1, u"?"_s);
            QVERIFY(f.w.session()->FileSave());
            QCOMPARE(f.s.prompter.shown.size(), 1);
        }
    }
}

void tst_recovery::reloadOffer()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    const QString path = f.s.path(u"doc.exs"_s);
    writeBytes(path, "mine\r\n");
    QVERIFY(f.w.session()->openDocument(FilePath::fromName(path), DocumentSession::OpenSource::Listed));
    f.w.session()->checkOutsideChange();
    QVERIFY(f.s.prompter.shown.isEmpty());  // nothing changed, nothing asked

    writeBytes(path, "theirs\r\n");
    f.s.prompter.answers.enqueue(Answer::No);
    f.w.session()->checkOutsideChange();
    QCOMPARE(f.s.prompter.shown.size(), 1);
    QCOMPARE(f.s.prompter.shown[0].text,
             u"ファイル「"_s + path + u"」は、開いた後に他のプログラムによって変更されています。再読み込みしますか？"_s);
    QCOMPARE(f.w.Text1->documentText(), u"mine"_s);
    f.w.session()->checkOutsideChange();  // that change was answered
    QCOMPARE(f.s.prompter.shown.size(), 1);

    writeBytes(path, "theirs again\r\n");
    f.s.prompter.answers.enqueue(Answer::Yes);
    f.w.session()->checkOutsideChange();
    QCOMPARE(f.s.prompter.shown.size(), 2);
    QCOMPARE(f.w.Text1->documentText(), u"theirs again"_s);
    QVERIFY(!f.w.session()->isModified());

    // With edits nothing is asked; the save asks instead.
    typeAtEnd(f.w.Text1, u"x"_s);
    writeBytes(path, "third\r\n");
    f.w.session()->checkOutsideChange();
    QCOMPARE(f.s.prompter.shown.size(), 2);
}

void tst_recovery::deletedFileSavedWhereItWas()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    const QString path = f.s.path(u"doc.exs"_s);
    writeBytes(path, "mine\r\n");
    QVERIFY(f.w.session()->openDocument(FilePath::fromName(path), DocumentSession::OpenSource::Listed));
    typeAtEnd(f.w.Text1, u"!"_s);
    QVERIFY(QFile::remove(path));
    QVERIFY(f.w.session()->FileSave());
    QCOMPARE(f.s.prompter.shown.size(), 1);
    QCOMPARE(f.s.prompter.shown[0].text,
             u"ファイル「"_s + path + u"」は、開いた後に削除されたか移動されています。元の場所に保存します。"_s);
    QCOMPARE(readBytes(path), QByteArray("mine!\r\n"));
}

void tst_recovery::endWithoutQuestionsKeepsTheJournal()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    f.w.Text1->setDocumentText(QString());
    typeAtEnd(f.w.Text1, u"nowpc"_s);
    QSignalSpy ended(&f.w, &frmMain::programEnded);
    f.w.endWithoutQuestions();  // at once, before the journal's own time
    QCOMPARE(ended.size(), 1);
    QVERIFY(f.s.prompter.shown.isEmpty());
    QVERIFY(QFile::exists(f.s.path(u"BRVN.ini"_s)));
    const auto e = journalOf(f.w);
    QVERIFY(e);
    QCOMPARE(e->content, QByteArray("nowpc\r\n"));
}

void tst_recovery::cutSaveOffersTheEarlierContents()
{
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        MainWindowFixture f;
        QVERIFY(f.show());
        const QString path = f.s.path(u"doc.exs"_s);
        const QString copy = leaveCutSave(path);
        f.s.prompter.answers.enqueue(answer);
        QVERIFY(f.w.session()->openDocument(FilePath::fromName(path), DocumentSession::OpenSource::Dialog));
        QCOMPARE(f.s.prompter.shown.size(), 1);
        QVERIFY(f.s.prompter.shown[0].text.startsWith(
            u"ファイル「"_s + path + u"」には、保存中に中断されたファイルの元の内容が残っています。元の内容を開きますか？"_s));
        QCOMPARE(f.w.session()->filePass(), path);
        if (answer == Answer::No) {
            // The file as it is; the copy waits for a whole write.
            QCOMPARE(f.w.Text1->documentText(), u"cut te"_s);
            QVERIFY(!f.w.session()->isModified());
            QVERIFY(QFile::exists(copy));
            continue;
        }
        QCOMPARE(f.w.Text1->documentText(), u"good"_s);
        QVERIFY(f.w.session()->isModified());
        QVERIFY(f.w.session()->FileSave());
        QCOMPARE(f.s.prompter.shown.size(), 1);  // the cut file is no other program's change
        QCOMPARE(readBytes(path), QByteArray("good\r\n"));
        QVERIFY(!LeftoverCopies().of(FilePath::fromName(path)));
    }
}

void tst_recovery::fileOpenInAnotherCopy()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    const FilePath dir = f.s.services().markDir;
    const QString own = Processes::current().key();
    const QString mine = f.s.path(u"mine.exs"_s), shared = f.s.path(u"shared.exs"_s);
    writeBytes(mine, "mine\r\n");
    writeBytes(shared, "shared\r\n");

    // Another copy of the program: a process that runs, with its mark on shared.exs.
    QProcess other;
    other.start(u"sleep"_s, {u"60"_s});
    QVERIFY(other.waitForStarted());
    const auto otherId = Processes::identityOf(other.processId());
    QVERIFY(otherId);
    QVERIFY(OpenMarks::take(dir, FilePath::fromName(shared), otherId->key()));

    QVERIFY(f.w.session()->openDocument(FilePath::fromName(mine), DocumentSession::OpenSource::Listed));
    QVERIFY(QFile::exists(OpenMarks::pathFor(dir, FilePath::fromName(mine), own).name()));
    QVERIFY(f.s.prompter.shown.isEmpty());

    // No: nothing opened, the open file keeps its mark.
    f.s.prompter.answers.enqueue(Answer::No);
    QVERIFY(!f.w.session()->openDocument(FilePath::fromName(shared), DocumentSession::OpenSource::Dialog));
    QCOMPARE(f.s.prompter.shown.size(), 1);
    QCOMPARE(f.s.prompter.shown[0].text,
             u"このファイルは、このプログラムの別のウィンドウで開かれています。\r\n「"_s + shared
                 + u"」\r\n両方で編集すると、後から保存したほうの内容だけが残ります。このまま開きますか？"_s);
    QCOMPARE(f.w.Text1->documentText(), u"mine"_s);
    QVERIFY(QFile::exists(OpenMarks::pathFor(dir, FilePath::fromName(mine), own).name()));

    // Yes: opened all the same; the mark moves with the document, the
    // other copy's mark stays.
    f.s.prompter.answers.enqueue(Answer::Yes);
    QVERIFY(f.w.session()->openDocument(FilePath::fromName(shared), DocumentSession::OpenSource::Dialog));
    QCOMPARE(f.w.Text1->documentText(), u"shared"_s);
    QVERIFY(!QFile::exists(OpenMarks::pathFor(dir, FilePath::fromName(mine), own).name()));
    QVERIFY(QFile::exists(OpenMarks::pathFor(dir, FilePath::fromName(shared), own).name()));
    QVERIFY(QFile::exists(OpenMarks::pathFor(dir, FilePath::fromName(shared), otherId->key()).name()));

    // The other copy ended without taking its mark away: the mark is stale,
    // nothing is asked and the mark goes.
    other.kill();
    other.waitForFinished();
    f.s.prompter.shown.clear();
    QVERIFY(f.w.session()->openDocument(FilePath::fromName(mine), DocumentSession::OpenSource::Dialog));
    QVERIFY(f.w.session()->openDocument(FilePath::fromName(shared), DocumentSession::OpenSource::Dialog));
    QVERIFY(f.s.prompter.shown.isEmpty());
    QVERIFY(!QFile::exists(OpenMarks::pathFor(dir, FilePath::fromName(shared), otherId->key()).name()));

    // The same file by another name (a link) is the same file.
    const QString link = f.s.path(u"link.exs"_s);
    QVERIFY(QFile::link(shared, link));
    QCOMPARE(OpenMarks::pathFor(dir, FilePath::fromName(link), own), OpenMarks::pathFor(dir, FilePath::fromName(shared), own));

    // Closing takes the mark away.
    f.w.session()->closeNormally();
    QVERIFY(QDir(dir.name()).entryList(QDir::Files).isEmpty());
}

void tst_recovery::cutSaveOfferedAtStart()
{
    // 後で, 破棄, then 復元: the copy is listed with its file's name.
    for (const int answer : {2, 1, 0}) {
        MainWindowFixture f;
        QVERIFY(f.show());
        const QString path = f.s.path(u"doc.exs"_s);
        const QString copy = leaveCutSave(path);
        f.s.prompter.choiceAnswers.enqueue(answer);
        QCOMPARE(f.w.session()->offerRecovery(), answer == 0);
        QCOMPARE(f.s.prompter.shown.size(), 1);
        QVERIFY(f.s.prompter.shown[0].text.contains(u"doc.exs（保存中に中断されたファイルの元の内容）"_s));
        QCOMPARE(QFile::exists(copy), answer != 1);
        if (answer != 0) {
            QVERIFY(f.w.session()->filePass().isEmpty());
            QFile::remove(copy);
            QFile::remove(LeftoverCopies().ownerPath(FilePath::fromName(path)).name());
            continue;
        }
        // Restored as the copy's contents, to be saved over the cut file.
        QCOMPARE(f.w.session()->filePass(), path);
        QCOMPARE(f.w.Text1->documentText(), u"good"_s);
        QVERIFY(f.w.session()->isModified());
        QVERIFY(f.w.session()->FileSave());
        QCOMPARE(readBytes(path), QByteArray("good\r\n"));
        QVERIFY(LeftoverCopies().all().isEmpty());
    }
}

void tst_recovery::workNoDocumentHoldsIsSavedAsAFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("saved");  // the author chose a file for it
    QTest::newRow("long line, told by the head") << u"head"_s << true;
    QTest::newRow("long line found when read") << u"read"_s << true;
    QTest::newRow("larger than any document, dialog cancelled") << u"huge"_s << false;
}

void tst_recovery::workNoDocumentHoldsIsSavedAsAFile()
{
    // A journal with a line no document may hold, or larger than any file
    // that opens, is never put into the editor: named with its size, and
    // offered to be saved as a file.
    QFETCH(QString, kind);
    QFETCH(bool, saved);
    MainWindowFixture f;
    QVERIFY(f.show());
    const QString doc = f.s.path(u"doc.exs"_s);
    const qint64 lineBytes = LineFile::LongestLineBytes + 1;
    const QByteArray content = "edit=topic\r\n" + QByteArray(lineBytes, 'a') + "\r\n";
    RecoveryJournal::Entry e = entryFor(doc, content);
    if (kind == u"head"_s)
        e.longestLine = lineBytes;
    QString journal = leaveJournal(f.s, e);
    const qint64 huge = qint64(1) << 30;
    if (kind == u"huge"_s) {
        // A GiB that takes no room on the disk, behind a valid head.
        QByteArray head = RecoveryJournal::serialize(entryFor(doc, {}));
        head.replace("length=0", "length=" + QByteArray::number(huge));
        QFile file(journal);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(head);
        QVERIFY(file.resize(head.size() + huge));
    }
    const QString target = f.s.path(u"kept.exs"_s);
    if (saved)
        f.s.fileDialogs.saveAnswers.enqueue(target);
    f.s.prompter.choiceAnswers.enqueue(0);  // 復元
    QVERIFY(!f.w.session()->offerRecovery());

    const QString question = f.s.prompter.shown[0].text;
    QVERIFY(question.startsWith(u"前回、保存されずに終了した編集内容があります。復元しますか？\r\n\r\n・doc.exs（"_s));
    if (kind == u"read"_s) {
        // Known only once it is read: refused with the words opening gives.
        QVERIFY(!question.contains(u"開けません"_s));
        QCOMPARE(f.s.prompter.shown.size(), 2);
        QCOMPARE(f.s.prompter.shown[1].text,
                 u"ファイル「%1」を開けませんでした。\r\n2行目が長すぎます（1,048,577バイト）。"
                 u"1行が1,048,576バイトを超えるファイルは開けません。"_s.arg(doc));
    } else {
        QVERIFY(question.contains(kind == u"huge"_s ? u"）（1,073,741,824バイト、大きすぎるため開けません）\r\n"_s
                                                    : u"）（1,048,591バイト、長すぎる行があるため開けません）\r\n"_s));
        QVERIFY(question.endsWith(u"\r\n\r\n開けない内容は、「復元」を選ぶと、ファイルとして別の場所に保存できます。"_s));
        QCOMPARE(f.s.prompter.shown.size(), 1);
    }
    QCOMPARE(f.s.fileDialogs.saved.size(), 1);
    QCOMPARE(f.s.fileDialogs.saved[0].title, u"Brisvane拡張ショートカットファイルの保存"_s);
    QCOMPARE(f.s.fileDialogs.saved[0].fileName, u"doc.exs"_s);  // which work is being saved
    // Nothing went into the editor.
    QVERIFY(f.w.session()->filePass().isEmpty());
    QVERIFY(!f.w.session()->isModified());
    // Saved: the file holds the work and the journal is gone; cancelled:
    // the journal waits for the next start.
    QCOMPARE(QFile::exists(journal), !saved);
    if (saved)
        QCOMPARE(readBytes(target), content);
    else
        QVERIFY(!QFile::exists(target));
}

QTEST_MAIN(tst_recovery)
#include "tst_recovery.moc"
