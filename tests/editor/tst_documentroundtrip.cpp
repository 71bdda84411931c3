// Seeded random shortcut files, opened into the editor and saved: unedited,
// and after each kind of edit an author makes. Two rules are checked every
// time: the lines the edit did not touch keep their bytes exactly, and the
// saved file reads back as the editor's text, or the save is refused for a
// line the edit touched. BRVN_ROUNDTRIP_FILES sets how many files (default
// 1000); BRVN_ROUNDTRIP_SEED the first seed.
#include "app/journalwriter.h"
#include "documents/linefile.h"
#include "documents/recoveryjournal.h"
#include "editor/editortext.h"
#include "platform/cp932.h"

#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <functional>

#include <random>

namespace {

class SampleFile
{
public:
    explicit SampleFile(quint32 seed) : m_rng(seed) {}

    QByteArray make()
    {
        QByteArray out;
        const int lines = pick(0, 12);
        for (int i = 0; i < lines; ++i) {
            const int tokens = pick(0, 3) == 0 ? 0 : pick(1, 12);
            for (int t = 0; t < tokens; ++t)
                out += token(t == tokens - 1);
            if (i + 1 < lines || pick(0, 3) != 0)
                out += pick(0, 6) == 0 ? QByteArray("\r") : QByteArray("\r\n");
        }
        return out;
    }

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

private:
    QByteArray token(bool lineEnd)
    {
        static const char *const kanji[] = {"\x88\x9f", "\x93\xfa", "\x82\xa0", "\x83\x41", "\x81\x40",
                                            "\x81\x5f", "\x81\x60", "\x81\x5c", "\x81\x91", "\xea\xa4"};
        // Codes whose character is written with another code when encoded
        // afresh: NEC row 13 and the NEC-selected and IBM extensions.
        static const char *const twins[] = {"\xed\x40", "\xed\x41", "\xee\xef", "\xee\xf9", "\x87\x54",
                                            "\x87\x90", "\x87\x9a", "\xfa\x4a", "\xfa\x54"};
        static const char *const stray[] = {"\x80", "\xa0", "\xfd", "\xfe", "\xff", "\x81\x20", "\x85\x40"};
        static const char leads[] = {'\x81', '\x82', '\x88', '\xe0', '\xed'};
        switch (pick(0, 9)) {
        case 0:
        case 1:
        case 2:
            return QByteArray(1, char(pick(0x20, 0x7e)));
        case 3:
            return kanji[pick(0, std::size(kanji) - 1)];
        case 4:
            return QByteArray(1, char(pick(0xa1, 0xdf)));
        case 5:
            return twins[pick(0, std::size(twins) - 1)];
        case 6:
            return stray[pick(0, std::size(stray) - 1)];
        case 7:
            // A lone lead byte: at a line's end it stays alone.
            return lineEnd ? QByteArray(1, leads[pick(0, std::size(leads) - 1)]) : QByteArray("\t");
        case 8:
            return QByteArray("\n");
        default:
            return QByteArray("edit=topic");
        }
    }

    std::mt19937 m_rng;
};

// The file as an unedited save writes it: each line as read, then CR LF.
QList<QByteArray> rawLines(const QByteArray &file)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < file.size()) {
        qsizetype end = file.indexOf('\r', start);
        if (end < 0)
            end = file.size();
        lines.append(file.mid(start, end - start));
        start = end + 1;
        if (start < file.size() && file[start] == '\n' && end < file.size())
            ++start;
    }
    return lines;
}

QList<QByteArray> savedLines(const QByteArray &saved)
{
    // A saved line holds no CR, so every CR LF ends one.
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype end; (end = saved.indexOf("\r\n", start)) >= 0; start = end + 2)
        lines.append(saved.mid(start, end - start));
    return lines;
}

enum class Edit { TypeOver, Delete, EnterAtStart, EnterAtEnd, JoinWithBackspace, TypeAtEnd };

struct Outcome {
    QList<int> untouched;  // for each line after the edit: the original line, or -1
    int touchedLine = -1;
};

// Applies one edit at line `line` as one undo step; maps the lines after it
// to the lines before it.
Outcome apply(EditorText &editor, Edit edit, int line, const QString &typed)
{
    QTextDocument *doc = editor.document();
    const int before = doc->blockCount();
    QTextCursor c(doc->findBlockByNumber(line));
    Outcome o;
    auto shifted = [&](int insertedAt, int removedAt) {
        for (int i = 0; i < doc->blockCount(); ++i) {
            int from = i;
            if (insertedAt >= 0 && i == insertedAt) {
                o.untouched.append(-1);
                continue;
            }
            if (insertedAt >= 0 && i > insertedAt)
                from = i - 1;
            if (removedAt >= 0 && i >= removedAt)
                from = i + 1;
            o.untouched.append(from < before ? from : -1);
        }
    };
    switch (edit) {
    case Edit::TypeOver:
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.insertText(typed);
        shifted(-1, -1);
        o.untouched[line] = -1;
        o.touchedLine = line;
        break;
    case Edit::Delete:
        if (line + 1 < before) {
            c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        } else {
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        }
        c.removeSelectedText();
        if (line + 1 < before) {
            shifted(-1, line);
        } else {
            shifted(-1, -1);
            o.untouched[line] = -1;
            o.touchedLine = line;
        }
        break;
    case Edit::EnterAtStart:
        c.insertBlock();
        shifted(line, -1);
        break;
    case Edit::EnterAtEnd:
        c.movePosition(QTextCursor::EndOfBlock);
        c.insertBlock();
        shifted(line + 1, -1);
        break;
    case Edit::JoinWithBackspace:
        if (line == 0)
            line = std::min(1, before - 1);
        if (line == 0) {
            shifted(-1, -1);
            break;
        }
        c = QTextCursor(doc->findBlockByNumber(line));
        c.deletePreviousChar();
        shifted(-1, line);
        o.untouched[line - 1] = -1;
        o.touchedLine = line - 1;
        break;
    case Edit::TypeAtEnd:
        c.movePosition(QTextCursor::EndOfBlock);
        c.insertText(typed);
        shifted(-1, -1);
        o.untouched[line] = -1;
        o.touchedLine = line;
        break;
    }
    return o;
}

QString describe(const QByteArray &file)
{
    return QString::fromLatin1(file.toHex(' '));
}

// The copy the recovery journal takes gives what a save gives: the same
// bytes, or the same refusal, and the same text.
bool journalCopyIsTheSave(const EditorText &editor)
{
    QByteArray saved, copied;
    LineFile::Problem savedProblem, copiedProblem;
    const EditorText::Snapshot copy = editor.snapshot();
    const bool savedOk = editor.encodeDocument(saved, &savedProblem);
    if (copy.encode(copied, &copiedProblem) != savedOk)
        return false;
    if (!savedOk)
        return copiedProblem.line == savedProblem.line && copiedProblem.index == savedProblem.index;
    return copied == saved && copy.text() == editor.documentText();
}

// The recovery journal as the program writes it, kept in memory: the whole
// document first, then a record of what each change did. After every
// write, a restore gives what a save writes (or, where no save could, the
// text).
struct MemoryJournal {
    JournalWriter writer;
    QByteArray bytes;
    int wholes = 0, records = 0;

    void restart() { writer.forget(); }
    bool restoresTheSave(const EditorText &editor)
    {
        RecoveryJournal::Entry head;
        head.lastEdit = QDateTime::currentDateTimeUtc();
        const JournalWriter::Write w = writer.prepare(editor.snapshot().lines, head);
        if (w.whole) {
            bytes = w.bytes;
            ++wholes;
        } else {
            if (w.at != bytes.size())
                return false;
            bytes += w.bytes;
            ++records;
        }
        writer.done(true);
        const auto e = RecoveryJournal::parse(bytes);
        if (!e)
            return false;
        QByteArray saved;
        if (!editor.encodeDocument(saved, nullptr))
            return e->encoding == RecoveryJournal::Encoding::Utf8 && QString::fromUtf8(e->content) == editor.documentText();
        return e->encoding == RecoveryJournal::Encoding::CodePage && e->content == saved
               && e->longestLine == LineFile::longestLine(saved);
    }
};

}  // namespace

class tst_documentroundtrip : public QObject
{
    Q_OBJECT
private slots:
    void enterAtTheStartKeepsTheLineBelow();
    void typingNextToAStrayByteIsRefused();
    void randomFilesSurviveEveryEdit();
    void journalCopyOfAWholeTextFollowsItsEdits();
    void fileReadBeforeShowWaitsForTheEditorsSize();
    void newContentStartsAtTheTop();
    void largeFileInPiecesReadsAndSavesTheSame();
    void largeFileBeforeShowIsPaintedWhileItArrives();
    void largeFileOpenedInViewIsPaintedWhileItArrives();
    void aKeyDuringTheArrivalWaitsForTheWholeText();
    void linesTooLongToWrapAreShownUnwrapped();
};

void tst_documentroundtrip::enterAtTheStartKeepsTheLineBelow()
{
    EditorText editor;
    editor.setDocumentBytes("\xed\x40\r\n");
    QTextCursor(editor.document()).insertBlock();
    QByteArray out;
    QVERIFY(editor.encodeDocument(out, nullptr));
    QCOMPARE(out, QByteArray("\r\n\xed\x40\r\n"));
    editor.document()->undo();
    out.clear();
    QVERIFY(editor.encodeDocument(out, nullptr));
    QCOMPARE(out, QByteArray("\xed\x40\r\n"));
}

void tst_documentroundtrip::typingNextToAStrayByteIsRefused()
{
    EditorText editor;
    editor.setDocumentBytes("ok\r\n\x82\r\n");
    QTextCursor c(editor.document()->findBlockByNumber(1));
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertText(QStringLiteral("ab"));
    QByteArray out;
    LineFile::Problem problem;
    QVERIFY(!editor.encodeDocument(out, &problem));
    QVERIFY(problem.readsBackDifferently);
    QCOMPARE(problem.line, 2);
    QCOMPARE(problem.index, 0);
}

void tst_documentroundtrip::randomFilesSurviveEveryEdit()
{
    const int files = qEnvironmentVariableIsSet("BRVN_ROUNDTRIP_FILES")
                          ? qEnvironmentVariableIntValue("BRVN_ROUNDTRIP_FILES")
                          : 1000;
    const quint32 firstSeed = quint32(qEnvironmentVariableIntValue("BRVN_ROUNDTRIP_SEED"));
    const Edit edits[] = {Edit::TypeOver,   Edit::Delete,           Edit::EnterAtStart,
                          Edit::EnterAtEnd, Edit::JoinWithBackspace, Edit::TypeAtEnd};
    const QString typings[] = {QStringLiteral("ab"), QStringLiteral("亜"), QStringLiteral("\u301c"),
                               QString()};
    EditorText editor;
    MemoryJournal journal;
    int checked = 0, refused = 0;
    for (int n = 0; n < files; ++n) {
        const quint32 seed = firstSeed + quint32(n);
        SampleFile gen(seed);
        const QByteArray file = gen.make();
        const QList<QByteArray> original = rawLines(file);
        QByteArray unedited;
        for (const QByteArray &l : original)
            unedited += l + "\r\n";
        if (original.isEmpty())
            unedited = "\r\n";

        editor.setDocumentBytes(file);
        QByteArray out;
        QVERIFY2(editor.encodeDocument(out, nullptr), qPrintable(describe(file)));
        QVERIFY2(out == unedited, qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(describe(file))));
        // The count taken while reading is the count of the bytes written.
        QCOMPARE(editor.byteCount() + 2, out.size());
        journal.restart();
        QVERIFY2(journal.restoresTheSave(editor), qPrintable(describe(file)));

        for (const Edit edit : edits) {
            const int line = gen.pick(0, editor.document()->blockCount() - 1);
            const QString typed = typings[gen.pick(0, std::size(typings) - 1)];
            const Outcome o = apply(editor, edit, line, typed);
            const QString where = QStringLiteral("seed %1, edit %2 at line %3: %4")
                                      .arg(seed).arg(int(edit)).arg(line).arg(describe(file));
            QVERIFY2(journalCopyIsTheSave(editor), qPrintable(where));
            QVERIFY2(journal.restoresTheSave(editor), qPrintable(where));
            QByteArray saved;
            LineFile::Problem problem;
            if (editor.encodeDocument(saved, &problem)) {
                QCOMPARE(editor.byteCount() + 2, saved.size());
                const QList<QByteArray> lines = savedLines(saved);
                QCOMPARE(lines.size(), o.untouched.size());
                for (qsizetype i = 0; i < lines.size(); ++i)
                    if (o.untouched[i] >= 0 && o.untouched[i] < original.size())
                        QVERIFY2(lines[i] == original[o.untouched[i]],
                                 qPrintable(where + QStringLiteral(" (line %1)").arg(i)));
                // What the file reads back as is what the editor shows.
                QString shown = editor.document()->begin().text();
                for (QTextBlock b = editor.document()->begin().next(); b.isValid(); b = b.next())
                    shown += QStringLiteral("\r\n") + b.text();
                saved.chop(2);
                QVERIFY2(Cp932::readBackMismatch(shown, LineFile::parse(saved + "\r\n").text) == -1
                             || (shown.isEmpty() && saved.isEmpty()),
                         qPrintable(where));
                ++checked;
            } else {
                QVERIFY2(problem.readsBackDifferently, qPrintable(where));
                QVERIFY2(problem.line - 1 == o.touchedLine, qPrintable(where));
                ++refused;
            }
            editor.document()->undo();
            QVERIFY2(journalCopyIsTheSave(editor), qPrintable(where + QStringLiteral(" (after undo)")));
            QVERIFY2(journal.restoresTheSave(editor), qPrintable(where + QStringLiteral(" (journal after undo)")));
            editor.document()->redo();
            QVERIFY2(journalCopyIsTheSave(editor), qPrintable(where + QStringLiteral(" (after redo)")));
            QVERIFY2(journal.restoresTheSave(editor), qPrintable(where + QStringLiteral(" (journal after redo)")));
            editor.document()->undo();
            QByteArray back;
            QVERIFY2(editor.encodeDocument(back, nullptr), qPrintable(where));
            QVERIFY2(back == unedited, qPrintable(where + QStringLiteral(" (after undo)")));
            QCOMPARE(editor.byteCount() + 2, back.size());
        }
    }
    qInfo("%d files, %d saves checked, %d refused; journal: %d whole, %d records", files, checked, refused,
          journal.wholes, journal.records);
    QVERIFY(checked > refused);
    // Most writes after the first are records, not the whole document.
    QVERIFY(journal.records > journal.wholes);
}

void tst_documentroundtrip::journalCopyOfAWholeTextFollowsItsEdits()
{
    // A text put in whole (a new document, a file read as UTF-8): its line
    // ends as the document splits them, a lone LF kept inside its line, and
    // a character no save could write.
    EditorText editor;
    editor.setDocumentText(QStringLiteral("edit=topic\r\nline\u2028with LF\r\n\r\n✓ text"));
    QVERIFY(journalCopyIsTheSave(editor));
    QCOMPARE(editor.snapshot().text(), editor.documentText());
    QTextCursor c(editor.document()->findBlockByNumber(3));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(QStringLiteral("nowpc\nnowpt"));  // replaces the unsavable line
    QVERIFY(journalCopyIsTheSave(editor));
    QByteArray out;
    QVERIFY(editor.snapshot().encode(out, nullptr));
    QCOMPARE(out, QByteArray("edit=topic\r\nline\nwith LF\r\n\r\nnowpc\r\nnowpt\r\n"));
    // Many edits on lines far apart, and a taken copy that stays as it was.
    const EditorText::Snapshot before = editor.snapshot();
    for (int i = 0; i < 200; ++i) {
        QTextCursor at(editor.document()->findBlockByNumber((i * 7) % editor.document()->blockCount()));
        at.insertText(i % 3 == 0 ? QStringLiteral("a\nb") : QStringLiteral("x"));
    }
    QVERIFY(journalCopyIsTheSave(editor));
    QCOMPARE(before.text(), QStringLiteral("edit=topic\r\nline\u2028with LF\r\n\r\nnowpc\r\nnowpt"));
}

void tst_documentroundtrip::fileReadBeforeShowWaitsForTheEditorsSize()
{
    // A twin code (kept bytes), a stray byte, a lone LF and Japanese text.
    const QByteArray file("edit=topic\r\n\xed\x40\x82\xa0\r\nab\x80\ncd\r\n");
    const LineFile::Content content = LineFile::parse(file);
    QWidget window;
    auto *editor = new EditorText(&window);
    editor->setDocumentText(QStringLiteral("old text"));
    int changes = 0;
    connect(editor, &QPlainTextEdit::textChanged, [&] { ++changes; });

    editor->setDocumentBytesBeforeShow(file);
    // Not in the document yet, but the editor answers for it.
    QVERIFY(editor->hasWaitingContent());
    QCOMPARE(editor->document()->toPlainText(), QStringLiteral("old text"));
    QCOMPARE(editor->documentText(), content.text);
    QCOMPARE(editor->byteCount() + 2, file.size());

    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!editor->hasWaitingContent());
    QCOMPARE(editor->document()->blockCount(), 3);
    QCOMPARE(editor->documentText(), content.text);
    QCOMPARE(editor->byteCount() + 2, file.size());
    QCOMPARE(changes, 0);
    QByteArray out;
    QVERIFY(editor->encodeDocument(out, nullptr));
    QCOMPARE(out, file);

    // Saved while still waiting: the same bytes.
    EditorText hidden;
    hidden.setDocumentBytesBeforeShow(file);
    out.clear();
    QVERIFY(hidden.encodeDocument(out, nullptr));
    QCOMPARE(out, file);

    // Once shown, a file goes straight in.
    editor->setDocumentBytesBeforeShow("x\r\n");
    QVERIFY(!editor->hasWaitingContent());
    QCOMPARE(editor->document()->toPlainText(), QStringLiteral("x"));
}

void tst_documentroundtrip::newContentStartsAtTheTop()
{
    EditorText editor;
    editor.resize(300, 200);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QByteArray file;
    for (int i = 0; i < 500; ++i)
        file += "line " + QByteArray::number(i) + "\r\n";
    editor.setDocumentBytes(file);
    editor.moveCursor(QTextCursor::End);
    editor.ensureCursorVisible();
    QVERIFY(editor.verticalScrollBar()->value() > 0);
    editor.setDocumentBytes(file);
    QCOMPARE(editor.textCursor().position(), 0);
    QCOMPARE(editor.verticalScrollBar()->value(), 0);
    QCOMPARE(editor.document()->isUndoAvailable(), false);
}

// A file of several pieces, decoded on the second thread while the document
// takes them in: the lines, their kept bytes and the byte count come out as
// from reading the file whole.
void tst_documentroundtrip::largeFileInPiecesReadsAndSavesTheSame()
{
    QByteArray file;
    SampleFile gen(77);
    while (file.size() < 3 * 1024 * 1024) {
        file += gen.make();
        file += "edit=command\r\n\xed\x40\x82\xa0\r\n";  // a twin code in every stretch
    }
    const LineFile::Content whole = LineFile::parse(file);
    EditorText editor;
    const LineFile::Content figures = editor.setDocumentBytes(file);
    QVERIFY(figures.hasCommand);
    QCOMPARE(figures.lineCount, whole.lineCount);
    QCOMPARE(figures.extraBytes, whole.extraBytes);
    QCOMPARE(figures.kept.size(), whole.kept.size());
    QCOMPARE(editor.document()->blockCount(), whole.lineCount);
    QCOMPARE(editor.documentText(), whole.text);
    QByteArray out;
    QVERIFY(editor.encodeDocument(out, nullptr));
    QCOMPARE(editor.byteCount() + 2, out.size());
    QByteArray expected;
    for (const QByteArray &line : rawLines(file))
        expected += line + "\r\n";
    QVERIFY(out == expected);
    QVERIFY(!editor.document()->isUndoAvailable());
}

namespace {

// A file large enough to go in piece by piece: sample stretches, each with a
// twin code (kept bytes), a stray byte and a lone LF, and a line too long
// to wrap far down.
QByteArray arrivingFile()
{
    QByteArray file = "edit=topic\r\n";
    SampleFile gen(91);
    bool longLine = false;
    while (file.size() < EditorText::ArrivesInPiecesFrom + 1024 * 1024) {
        file += gen.make();
        file += "\xed\x40\x82\xa0\r\nab\x80\ncd\r\n";
        if (file.size() > EditorText::ArrivesInPiecesFrom && !std::exchange(longLine, true))
            file += QByteArray(EditorText::LongestWrappedLine + 10, 'z') + "\r\n";
    }
    return file;
}

// Records, at each paint of an editor's viewport, whether the editor was
// still taking the file in, how many lines and bytes it held; and runs a
// piece of work once, soon after the first such paint (the arrival goes on
// inside the event loop, so only timers and paints see it from outside).
class ArrivalWatch : public QObject
{
public:
    explicit ArrivalWatch(EditorText *editor, std::function<void()> work = {})
        : m_editor(editor), m_work(std::move(work))
    {
        editor->viewport()->installEventFilter(this);
    }
    QList<int> linesWhileArriving;
    QList<qint64> bytesWhileArriving;
    bool worked = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !m_editor->isArriving())
            return false;
        linesWhileArriving << m_editor->document()->blockCount();
        bytesWhileArriving << m_editor->byteCount();
        if (m_work && !m_scheduled) {
            m_scheduled = true;
            QTimer::singleShot(0, this, [this] {
                worked = m_editor->isArriving();
                m_work();
            });
        }
        return false;
    }

private:
    EditorText *m_editor;
    std::function<void()> m_work;
    bool m_scheduled = false;
};

}  // namespace

// What a save writes of it: every line as read, each ended by CR LF (a
// lone CR is written as CR LF).
QByteArray savedForm(const QByteArray &file)
{
    QByteArray saved;
    for (const QByteArray &line : rawLines(file))
        saved += line + "\r\n";
    return saved;
}

void tst_documentroundtrip::largeFileBeforeShowIsPaintedWhileItArrives()
{
    const QByteArray file = arrivingFile();
    const QByteArray saved = savedForm(file);
    const LineFile::Content whole = LineFile::parse(file);
    QWidget window;
    auto *editor = new EditorText(&window);
    int changes = 0;
    connect(editor, &QPlainTextEdit::textChanged, [&] { ++changes; });
    ArrivalWatch watch(editor);
    editor->setDocumentBytesBeforeShow(file);
    window.resize(400, 300);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(!editor->hasWaitingContent() && !editor->isArriving(), 60000);

    // Painted with its first lines before the rest was in, the byte count
    // the whole file's all along.
    QVERIFY(!watch.linesWhileArriving.isEmpty());
    QVERIFY(watch.linesWhileArriving.first() < whole.lineCount);
    for (const qint64 bytes : std::as_const(watch.bytesWhileArriving))
        QCOMPARE(bytes + 2, saved.size());
    QCOMPARE(editor->document()->blockCount(), whole.lineCount);
    QCOMPARE(editor->documentText(), whole.text);
    QCOMPARE(editor->byteCount() + 2, saved.size());
    QCOMPARE(editor->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(changes, 0);
    QCOMPARE(editor->textCursor().position(), 0);
    QVERIFY(!editor->document()->isUndoAvailable());
    QVERIFY(!QGuiApplication::overrideCursor());
    QByteArray out;
    QVERIFY(editor->encodeDocument(out, nullptr));
    QVERIFY(out == saved);
}

void tst_documentroundtrip::largeFileOpenedInViewIsPaintedWhileItArrives()
{
    // A file opened into a window already up: the call gives the figures of
    // the whole file, and the first lines were painted before it returned.
    const QByteArray file = arrivingFile() + "textin=x edit=command\r\n";
    const LineFile::Content whole = LineFile::parse(file);
    QWidget window;
    auto *editor = new EditorText(&window);
    editor->setDocumentText(QStringLiteral("before"));
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ArrivalWatch watch(editor);
    const LineFile::Content figures = editor->setDocumentBytes(file);
    QVERIFY(!editor->isArriving());
    QVERIFY(!watch.linesWhileArriving.isEmpty());
    QVERIFY(watch.linesWhileArriving.first() < whole.lineCount);
    QCOMPARE(figures.lineCount, whole.lineCount);
    QVERIFY(figures.hasCommand);
    QCOMPARE(figures.kept.size(), whole.kept.size());
    QCOMPARE(figures.extraBytes, whole.extraBytes);
    QCOMPARE(editor->documentText(), whole.text);
    QByteArray out;
    QVERIFY(editor->encodeDocument(out, nullptr));
    QVERIFY(out == savedForm(file));
    QVERIFY(!editor->document()->isUndoAvailable());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_documentroundtrip::aKeyDuringTheArrivalWaitsForTheWholeText()
{
    const QByteArray file = arrivingFile();
    QWidget window;
    auto *editor = new EditorText(&window);
    // A key (sent straight to the editor, as a test or the program can)
    // puts the rest in first, then goes in where the caret is.
    ArrivalWatch watch(editor, [editor] { QTest::keyClick(editor, 'k'); });
    editor->setDocumentBytesBeforeShow(file);
    window.resize(400, 300);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(watch.worked && !editor->isArriving(), 60000);
    QByteArray out;
    QVERIFY(editor->encodeDocument(out, nullptr));
    QVERIFY(out == "k" + savedForm(file));
    QVERIFY(editor->document()->isUndoAvailable());

    // A save while it arrives gives the whole file.
    EditorText other;
    QByteArray saved;
    ArrivalWatch saving(&other, [&] { other.encodeDocument(saved, nullptr); });
    other.setDocumentBytesBeforeShow(file);
    other.resize(300, 200);
    other.show();
    QTRY_VERIFY_WITH_TIMEOUT(saving.worked && !other.isArriving(), 60000);
    QVERIFY(saved == savedForm(file));
}

// Qt lays a wrapped line out anew for every key in time that grows much faster
// than its length; a document holding a very long line is shown unwrapped.
void tst_documentroundtrip::linesTooLongToWrapAreShownUnwrapped()
{
    EditorText editor;
    editor.resize(300, 200);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const int limit = EditorText::LongestWrappedLine;
    QCOMPARE(editor.lineWrapMode(), QPlainTextEdit::WidgetWidth);

    editor.setDocumentBytes("edit=topic\r\n" + QByteArray(limit + 1, 'a') + "\r\n");
    QCOMPARE(editor.lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(editor.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QTRY_VERIFY(editor.horizontalScrollBar()->maximum() > 0);

    // The next document, whose lines all wrap, wraps at the edge again.
    editor.setDocumentBytes("edit=topic\r\n" + QByteArray(limit, 'a') + "\r\n");
    QCOMPARE(editor.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(editor.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // A key that makes a line too long.
    QTextCursor c(editor.document()->findBlockByNumber(1));
    c.movePosition(QTextCursor::EndOfBlock);
    editor.setTextCursor(c);
    QTest::keyClick(&editor, Qt::Key_B);
    QCOMPARE(editor.document()->findBlockByNumber(1).length() - 1, limit + 1);
    QCOMPARE(editor.lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(editor.byteCount(), 12 + limit + 1);
}

QTEST_MAIN(tst_documentroundtrip)
#include "tst_documentroundtrip.moc"
