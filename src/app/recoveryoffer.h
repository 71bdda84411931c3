#pragma once

#include "documents/leftovercopies.h"
#include "documents/recoveryjournal.h"
#include "platform/services.h"

#include <functional>

// What earlier runs left unsaved, offered at start: the journals of programs
// no longer running and the copies that saves in place cut short left. The
// question lists each piece of work; work no document could hold is named
// with its size, to be saved as a file instead.
struct RecoveryOffer {
    QList<RecoveryJournal::Found> journals;  // newest edit first
    QList<LeftoverCopies::Copy> copies;
    LeftoverCopies copyFolder;

    bool isEmpty() const { return journals.isEmpty() && copies.isEmpty(); }

    // The work left in journalFolder (none: journals are not kept) and in
    // the copies' folder, after the temporaries of killed journal writes
    // are tidied.
    static RecoveryOffer find(const FilePath &journalFolder, const LeftoverCopies &copyFolder,
                              const std::function<bool(QStringView)> &running);

    enum class Answer { Restore, Discard, Later };
    Answer ask(Prompter &prompter) const;
    // The author gave every piece up.
    void discard() const;

    // One window holds one document: the newest work is restored, the rest
    // waits for the next start. Unsaved edits come before a copy, which
    // stays with its file and is offered again when the file is opened.
    // What no document could hold goes to saveElsewhere, each in turn, and
    // is given up once it is saved.
    struct Choice {
        std::optional<RecoveryJournal::Found> journal;
        std::optional<LeftoverCopies::Copy> copy;
    };
    using SaveElsewhere = std::function<bool(const FilePath &source, qint64 offset, qint64 length, const QString &name)>;
    Choice choose(const SaveElsewhere &saveElsewhere) const;
};

// A journal's work saved through saveElsewhere, its records replayed into
// one piece first; the journal is given up once its work is saved.
void saveJournalElsewhere(RecoveryJournal::Found found, const RecoveryOffer::SaveElsewhere &saveElsewhere);

// Work no document could hold, length bytes of source from offset, saved as
// a file the author chooses in the save dialog of request (its name
// proposed): true once it is written; a failure is told.
bool saveElsewhere(const Services &services, const FileDialogRequest &request, const LeftoverCopies &copies,
                   const FilePath &source, qint64 offset, qint64 length);

// The name a journal's work goes by: its file's name, empty for a document
// never saved.
QString nameOf(const RecoveryJournal::Entry &entry);
// The size of a file, -1 when it cannot be told.
qint64 sizeOf(const FilePath &path);
