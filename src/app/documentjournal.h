#pragma once

#include "app/journalwriter.h"
#include "documents/fileidentity.h"
#include "documents/recoveryjournal.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>

// The writer of the open document's recovery journal (its format is
// RecoveryJournal's): keeps it while the document has unsaved edits, each
// edit on the disk within a second of being made. The first write holds the
// whole document and starts at the first edit, the later ones append the
// lines changed since (JournalWriter). The GUI thread only copies the
// editor's list of lines (DocumentCopy, a few pointers per place edited);
// what changed is found, encoded and written on a thread of its own, writes
// and removals in the order they were asked for.

class DocumentText;

class DocumentJournal : public QObject
{
    Q_OBJECT
public:
    // No folder: nothing is kept (a program that cannot have a cache).
    DocumentJournal(DocumentText *editor, const FilePath &folder, const QString &processKey);
    ~DocumentJournal() override;

    const FilePath &path() const { return m_path; }

    // The document was edited; its path and mode as they stand, and what
    // its file held when it was last read or written.
    void edited(const FilePath &documentPath, bool commandMode, const FileIdentity &file = {});
    // Written now and waited for: the program is about to end unasked.
    void writeNow();
    // The edits are saved or given up: no journal any more.
    void remove();
    // A journal left by an earlier run becomes this run's.
    bool adopt(const FilePath &earlierJournal);
    // Waits for every write and removal asked for so far.
    void settle();

signals:
    // Whether unsaved work is kept, told when it changes: a write failed
    // after the last one that succeeded (notKept, with the whole text to
    // show), or succeeded after one that failed.
    void notice(bool notKept, const QString &text);

private:
    // Copies the list of lines now and hands the write to the writer's thread.
    void startWrite();
    void written(bool ok, const QString &reason);

    DocumentText *m_editor;
    FilePath m_path;
    FilePath m_documentPath;
    bool m_commandMode = false;
    FileIdentity m_file;
    bool m_failing = false;  // the last write failed
    bool m_begun = false;    // a write started since the journal was last removed
    QDateTime m_lastEdit;
    QTimer m_due;             // runs from the first edit not in the journal yet
    JournalWriter m_journal;  // used on the writer's thread alone
    QThreadPool m_writer;
};
