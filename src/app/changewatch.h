#pragma once

#include "documents/fileidentity.h"
#include "platform/services.h"

#include <optional>

// Changes that other programs make to the document's file between its read
// and its next write: the question before a save would overwrite one, and
// the offer to read the file again while the document has no edits. Each
// change the author declined to read is asked about once.
class ChangeWatch
{
public:
    explicit ChangeWatch(Prompter *prompter) : m_prompter(prompter) {}

    // The file holds these bytes now: just read or written.
    void seen(const FilePath &path, const QByteArray &bytes);
    // The file is whatever it is now: nothing is known of it.
    void forget();
    // A restored document: the file as its journal knew it (a journal of an
    // earlier version knows nothing of it).
    void restored(const FileIdentity &known);
    bool isKnown() const { return m_identity.isKnown(); }
    const FileIdentity &identity() const { return m_identity; }

    // Before the document's own file is written: false when the author
    // would rather not overwrite another program's change. A file gone is
    // told about, and written.
    bool mayOverwrite(const FilePath &path);
    // A change since the last read or write that the author has not
    // declined yet: the file's bytes, read once, when the author wants the
    // file read again.
    std::optional<QByteArray> offerReload(const FilePath &path);

private:
    bool askOverwrite(const FilePath &path);

    Prompter *m_prompter;
    FileIdentity m_identity;  // the file as last read or written
    FileIdentity m_declined;  // a change the author chose not to read again
};
