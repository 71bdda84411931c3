#pragma once

#include "documents/documentfile.h"
#include "documents/recoveryjournal.h"
#include "platform/services.h"

#include <functional>

// What earlier runs left unsaved, offered at start: the journals of programs
// no longer running and the copies that saves in place cut short left. The
// question lists each piece of work; work no document could hold is named
// with its size, to be saved as a file instead.
struct RecoveryOffer {
    QList<RecoveryJournal::Found> journals;  // newest edit first
    QList<DocumentFile::LeftoverCopy> copies;

    bool isEmpty() const { return journals.isEmpty() && copies.isEmpty(); }

    // The work left in journalFolder (none: journals are not kept) and in
    // the copies' folder, after the temporaries of killed journal writes
    // are tidied.
    static RecoveryOffer find(const FilePath &journalFolder, const std::function<bool(QStringView)> &running);

    enum class Answer { Restore, Discard, Later };
    Answer ask(Prompter &prompter) const;
    // The author gave every piece up.
    void discard() const;
};

// The name a journal's work goes by: its file's name, empty for a document
// never saved.
QString nameOf(const RecoveryJournal::Entry &entry);
// The size of a file, -1 when it cannot be told.
qint64 sizeOf(const FilePath &path);
