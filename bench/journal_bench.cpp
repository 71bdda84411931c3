// What keeping the recovery journal costs while the author types into a
// large document: each write takes a snapshot of the document on the GUI
// thread (the text lives there), then encodes it and writes the file on the
// journal's own thread.
//
//   journal_bench [--mb 5] [--writes 30]
//
// Prints, per write, the GUI thread's part (the snapshot), the writer's
// parts (encoding; the journal's text and the file written and flushed to
// disk), a whole write through DocumentJournal as the program runs it, and
// for comparison encoding straight from the document as a save does: median
// and slowest, in ms. Also the edit itself (one character typed in the
// middle, with the editor's per-line work), since the copy the snapshot
// takes is kept up to date there. Each write's content is checked against
// the save's bytes.
#include "app/documentjournal.h"
#include "documents/documentfile.h"
#include "documents/recoveryjournal.h"
#include "platform/filesystem.h"
#include "editor/editortext.h"
#include "samplefile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Figures {
    std::vector<double> ms;
    void add(const QElapsedTimer &t) { ms.push_back(t.nsecsElapsed() / 1e6); }
    double median()
    {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0 : ms[ms.size() / 2];
    }
    double slowest() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

void typeInTheMiddle(EditorText &editor, const QString &text)
{
    QTextCursor c(editor.document()->findBlockByNumber(editor.document()->blockCount() / 2));
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertText(text);
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    qint64 megabytes = 5;
    int writes = 30;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--mb") == 0)
            megabytes = std::atoll(argv[i + 1]);
        else if (std::strcmp(argv[i], "--writes") == 0)
            writes = std::atoi(argv[i + 1]);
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

    const FilePath folder = FilePath::fromName(dir.filePath(QStringLiteral("recovery")));
    FileSystem::makeFolder(folder);
    const FilePath journalPath = RecoveryJournal::pathFor(folder, QStringLiteral("1-1"));
    Figures edit, snapshot, encode, write, whole, save;
    qint64 journalBytes = 0;
    for (int i = 0; i < writes; ++i) {
        QElapsedTimer t;
        t.start();
        typeInTheMiddle(editor, QStringLiteral("x"));
        edit.add(t);
        t.start();
        const EditorText::Snapshot taken = editor.snapshot();
        snapshot.add(t);
        t.start();
        RecoveryJournal::Entry e;
        e.documentPath = FilePath::fromName(doc);
        e.lastEdit = QDateTime::currentDateTimeUtc();
        if (!taken.encode(e.content, nullptr))
            return 1;
        encode.add(t);
        t.start();
        const QByteArray journal = RecoveryJournal::serialize(e);
        if (!DocumentFile::write(journalPath, journal, &reason)) {
            std::fprintf(stderr, "%s\n", qPrintable(reason));
            return 1;
        }
        write.add(t);
        journalBytes = journal.size();
        t.start();
        QByteArray saved;
        if (!editor.encodeDocument(saved, nullptr) || saved != e.content)
            return 1;
        save.add(t);
    }
    DocumentJournal journal(&editor, folder, QStringLiteral("2-2"));
    for (int i = 0; i < writes; ++i) {
        typeInTheMiddle(editor, QStringLiteral("y"));
        journal.edited(FilePath::fromName(doc), false);
        QElapsedTimer t;
        t.start();
        journal.writeNow();
        whole.add(t);
    }
    std::printf("document: %lld MB, %lld lines; journal: %lld bytes; %d writes each\n", megabytes,
                sample.lines, journalBytes, writes);
    std::printf("                                   median   slowest (ms)\n");
    std::printf("GUI thread: one edit            %9.2f %9.2f\n", edit.median(), edit.slowest());
    std::printf("GUI thread: snapshot            %9.2f %9.2f\n", snapshot.median(), snapshot.slowest());
    std::printf("writer thread: encoding         %9.1f %9.1f\n", encode.median(), encode.slowest());
    std::printf("writer thread: text and file    %9.1f %9.1f\n", write.median(), write.slowest());
    std::printf("whole write, waited for         %9.1f %9.1f\n", whole.median(), whole.slowest());
    std::printf("(a save's encoding, for comparison %6.1f %9.1f)\n", save.median(), save.slowest());
    return 0;
}
