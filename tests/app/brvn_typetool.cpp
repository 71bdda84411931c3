// Types into the main window until it is killed, and starts again the way
// the program does after a crash: the kill test of the recovery journal
// drives it (tests/app/test_typing_kills.sh).
//
//   brvn_typetool type WORK      writes WORK/doc.exs (about 5 MB, or the
//                                megabytes BRVN_TYPING_MB says), says
//                                "document written" on its output, opens it
//                                and types into the middle of it until killed
//   brvn_typetool restore WORK   offers what the killed run left, answers
//                                「復元」, saves; exit 0 when doc.exs then
//                                holds the original with a beginning of the
//                                typed text at the typing place, or nothing
//                                was left and doc.exs is untouched, and no
//                                journal or temporary is left either way
//
// Both run with WORK/recovery as the recovery folder. A failure prints why.
#include "app/documentsession.h"
#include "app/frmMain.h"
#include "editor/editortext.h"
#include "support/scriptedservices.h"

#include <QApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

// About 5 MB of lines, or as many megabytes as BRVN_TYPING_MB asks for.
const int Lines = 36000 * (qEnvironmentVariableIsSet("BRVN_TYPING_MB") ? qEnvironmentVariableIntValue("BRVN_TYPING_MB") : 5);
const int TypingLine = Lines / 2;

// Lines of statements with Japanese text, a kept duplicate code and a
// stray byte, so that only a lossless journal gives the bytes back.
QByteArray original()
{
    QByteArray out;
    for (int i = 0; i < Lines; ++i) {
        if (i % 1000 == 7)
            out += "\xed\x40 kept \x82\r\n";
        else
            out += "textin={\\fs22 " + QByteArray::number(i) + " \x88\x9f\x82\xa0\x83\x41}\r\n";
    }
    return out;
}

// The byte offset of the typing place: the end of the typing line.
qsizetype typingOffset(const QByteArray &bytes)
{
    qsizetype at = 0;
    for (int i = 0; i <= TypingLine; ++i)
        at = bytes.indexOf("\r\n", i == 0 ? 0 : at + 2);
    return at;
}

char typed(qsizetype i)
{
    return "abcdefghijklmnopqrstuvwxyz0123456789"[i % 36];
}

int fail(const QString &why)
{
    std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
    return 1;
}

Services servicesIn(const QString &work, ScriptedPrompter &prompter, ScriptedFileDialogs &dialogs,
                    ScriptedLauncher &launcher, ScriptedSystemInfo &info)
{
    Services s;
    s.prompter = &prompter;
    s.fileDialogs = &dialogs;
    s.launcher = &launcher;
    s.systemInfo = &info;
    s.programDir = work;
    s.dataDir = work;
    s.recoveryDir = FilePath::fromName(work + QStringLiteral("/recovery"));
    s.markDir = FilePath::fromName(work + QStringLiteral("/marks"));
    return s;
}

int type(frmMain &w, const QString &doc)
{
    const QByteArray bytes = original();
    writeBytes(doc, bytes);
    if (readBytes(doc) != bytes)
        return fail(QStringLiteral("could not write ") + doc);
    // The kill test starts its clock here: killed before, the file would
    // still be the last round's, and the restore would judge that.
    std::printf("document written\n");
    std::fflush(stdout);
    w.show();
    if (!w.session()->openDocument(FilePath::fromName(doc), DocumentSession::OpenSource::Listed))
        return fail(QStringLiteral("could not open ") + doc);
    QTextCursor c(w.editor()->document()->findBlockByNumber(TypingLine));
    c.movePosition(QTextCursor::EndOfBlock);
    w.editor()->setTextCursor(c);
    w.editor()->setFocus();
    // Bursts of typing with pauses of any length: journals are written both
    // while typing goes on and after it stops.
    auto *rng = QRandomGenerator::global();
    qsizetype count = 0;
    QTimer tick;
    tick.setSingleShot(true);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        QTest::keyClick(w.editor(), typed(count++));
        tick.start(count % 12 == 0 ? int(rng->bounded(2600)) : 25);
    });
    tick.start(0);
    return QApplication::exec();
}

int restore(frmMain &w, ScriptedPrompter &prompter, const QString &doc, const QString &recovery)
{
    const QByteArray before = original();
    const qsizetype at = typingOffset(before);
    w.show();
    prompter.choiceAnswers.enqueue(0);  // 「復元」
    if (w.session()->offerRecovery()) {
        if (w.session()->filePass() != doc || !w.session()->isModified())
            return fail(QStringLiteral("restored without its path or not as modified"));
        if (!w.session()->FileSave())
            return fail(QStringLiteral("the restored document was not saved"));
        const QByteArray after = readBytes(doc);
        const qsizetype k = after.size() - before.size();
        QByteArray expected = before;
        expected.insert(at, QByteArray::fromStdString([k] {
                            std::string t;
                            for (qsizetype i = 0; i < k; ++i)
                                t += typed(i);
                            return t;
                        }()));
        if (k < 1 || after != expected)
            return fail(QStringLiteral("the saved file is not the original with %1 typed characters").arg(k));
        std::printf("restored %lld\n", qint64(k));
    } else {
        if (readBytes(doc) != before)
            return fail(QStringLiteral("nothing restored, and the file changed"));
        std::printf("nothing to restore\n");
    }
    w.session()->closeNormally();
    const QStringList left = QDir(recovery).entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (!left.isEmpty())
        return fail(QStringLiteral("left in the recovery folder: ") + left.join(u' '));
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != u"type" && args[1] != u"restore"))
        return fail(QStringLiteral("usage: brvn_typetool type|restore WORK"));
    const QString work = args[2];
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    ScriptedLauncher launcher;
    ScriptedSystemInfo info;
    frmMain w(servicesIn(work, prompter, dialogs, launcher, info));
    const QString doc = work + QStringLiteral("/doc.exs");
    return args[1] == u"type" ? type(w, doc) : restore(w, prompter, doc, work + QStringLiteral("/recovery"));
}
