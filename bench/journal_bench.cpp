// What keeping the recovery journal costs while the author types into a
// large document, and how soon an edit is on the disk when the machine is
// busy. The journal is written as the program writes it (DocumentJournal):
// the whole document first, then a record of the lines each write changed.
//
//   journal_bench [--mb 50] [--keys 300] [--rate 10] [--rounds 10]
//
// Typing: keys typed into the middle of the document at a steady rate once
// the first journal exists; the bytes the process writes meanwhile (wchar
// of /proc/self/io), the journal's growth, and the CPU of the GUI thread
// (the typing) beside the rest of the process (the journal's writer). The
// journal is then checked against the save's bytes.
// Busy: two processes spin on both cores; the time from an edit to the
// journal on the disk holding it, for the first (whole) journal and for
// later edits, each round a second and a half apart.
#include "app/documentjournal.h"
#include "app/journalwriter.h"
#include "documents/documentfile.h"
#include "documents/recoveryjournal.h"
#include "editor/editortext.h"
#include "platform/filesystem.h"
#include "samplefile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double processCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

qint64 bytesWritten()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

void typeAt(EditorText &editor, int line, const QString &text)
{
    QTextCursor c(editor.document()->findBlockByNumber(line));
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertText(text);
}

// Waits in the event loop until done() holds; the time it took in ms.
template<typename Done>
double waitFor(Done done, int mostMs = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < mostMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        usleep(1000);
    }
    return t.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    qint64 megabytes = 50;
    int keys = 300, rate = 10, rounds = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--mb") == 0)
            megabytes = std::atoll(argv[i + 1]);
        else if (std::strcmp(argv[i], "--keys") == 0)
            keys = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--rate") == 0)
            rate = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::atoi(argv[i + 1]);
    }
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("sample.exs"));
    const SampleFile sample = writeSampleFile(doc, megabytes * 1024 * 1024, 1);
    if (!sample.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(sample.error));
        return 1;
    }
    QByteArray bytes;
    DocumentFile::ReadError error;
    QString reason;
    if (!DocumentFile::readBytes(FilePath::fromName(doc), bytes, &error, &reason))
        return 1;
    EditorText editor;
    editor.resize(900, 700);
    editor.show();
    editor.setDocumentBytes(bytes);
    bytes.clear();
    const int middle = editor.document()->blockCount() / 2;
    const FilePath docPath = FilePath::fromName(doc);
    const FilePath folder = FilePath::fromName(dir.filePath(QStringLiteral("recovery")));

    // ---- the first journal's parts, the machine quiet ---------------------
    {
        JournalWriter writer;
        RecoveryJournal::Entry head;
        head.documentPath = docPath;
        head.lastEdit = QDateTime::currentDateTimeUtc();
        const double cpu0 = threadCpuMs();
        QElapsedTimer t;
        t.start();
        const EditorText::Snapshot taken = editor.snapshot();
        const JournalWriter::Write w = writer.prepare(taken.lines, head);
        const double prepareMs = t.nsecsElapsed() / 1e6, prepareCpu = threadCpuMs() - cpu0;
        t.start();
        FileSystem::makeFolder(folder);
        if (!DocumentFile::write(folder / "parts.journal", w.bytes, &reason))
            return 1;
        const double writeMs = t.nsecsElapsed() / 1e6, writeCpu = threadCpuMs() - cpu0 - prepareCpu;
        std::printf("first journal's parts: copy, encoding and head %.0f ms (CPU %.0f ms); written and synced %.0f ms "
                    "(CPU %.0f ms)\n",
                    prepareMs, prepareCpu, writeMs, writeCpu);
        FileSystem::remove(folder / "parts.journal");
    }

    // ---- typing, the machine quiet ---------------------------------------
    {
        DocumentJournal journal(&editor, folder, QStringLiteral("1-1"));
        const QString path = journal.path().name();
        typeAt(editor, middle, QStringLiteral("x"));
        journal.edited(docPath, false);
        QElapsedTimer first;
        first.start();
        waitFor([&] { return QFileInfo::exists(path); });
        journal.settle();
        const double firstMs = first.nsecsElapsed() / 1e6;
        const qint64 firstSize = QFileInfo(path).size();

        const qint64 written0 = bytesWritten();
        const double gui0 = threadCpuMs(), all0 = processCpuMs();
        QElapsedTimer wall;
        wall.start();
        int typed = 0;
        QTimer tick;
        tick.setInterval(1000 / rate);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            typeAt(editor, middle + (typed / 40) * 7, QStringLiteral("k"));
            journal.edited(docPath, false);
            if (++typed == keys)
                tick.stop();
        });
        tick.start();
        waitFor([&] { return typed == keys; }, keys * 2000);
        journal.writeNow();
        const double guiMs = threadCpuMs() - gui0, allMs = processCpuMs() - all0;
        const qint64 written = bytesWritten() - written0;
        const double seconds = wall.nsecsElapsed() / 1e9;
        QByteArray saved;
        const auto back = RecoveryJournal::read(journal.path());
        const bool same = editor.encodeDocument(saved, nullptr) && back && back->content == saved;
        std::printf("document: %lld MB, %lld lines\n", megabytes, sample.lines);
        std::printf("first journal: %lld bytes, on the disk %.0f ms after the edit (quiet machine)\n", firstSize,
                    firstMs);
        std::printf("typing %d keys at %d a second (%.1f s) after it:\n", keys, rate, seconds);
        std::printf("  bytes written by the process   %lld (%.0f a key)\n", written, double(written) / keys);
        std::printf("  journal grew by                %lld bytes\n", QFileInfo(path).size() - firstSize);
        std::printf("  CPU: GUI thread (typing)        %.0f ms; the rest (the writer) %.0f ms = %.1f %% of the typing's\n",
                    guiMs, allMs - guiMs, 100.0 * (allMs - guiMs) / std::max(guiMs, 1.0));
        std::printf("  journal restores the save's bytes: %s\n", same ? "yes" : "NO");
        journal.remove();
        journal.settle();
        if (!same)
            return 1;
    }

    // ---- a busy machine ---------------------------------------------------
    std::vector<pid_t> spinners;
    for (int i = 0; i < 2; ++i) {
        const pid_t p = fork();
        if (p == 0) {
            volatile unsigned long n = 0;
            for (;;)
                n = n + 1;
        }
        spinners.push_back(p);
    }
    {
        DocumentJournal journal(&editor, folder, QStringLiteral("2-2"));
        const QString path = journal.path().name();
        typeAt(editor, middle, QStringLiteral("b"));
        journal.edited(docPath, false);
        const double firstMs = waitFor([&] { return QFileInfo::exists(path); });
        journal.settle();
        std::vector<double> later;
        for (int r = 0; r < rounds; ++r) {
            waitFor([] { return false; }, 1500);
            const qint64 before = QFileInfo(path).size();
            typeAt(editor, middle + r * 11, QStringLiteral("b"));
            journal.edited(docPath, false);
            later.push_back(waitFor([&] { return QFileInfo(path).size() != before; }, 30000));
        }
        std::printf("busy machine (two processes spinning on both cores):\n");
        std::printf("  edit to the first (whole) journal  %.0f ms\n", firstMs);
        std::printf("  edit to its record, %d rounds      median %.0f ms, slowest %.0f ms\n", rounds,
                    median(later), *std::max_element(later.begin(), later.end()));
        journal.remove();
        journal.settle();
    }
    for (const pid_t p : spinners) {
        kill(p, SIGKILL);
        waitpid(p, nullptr, 0);
    }
    return 0;
}
