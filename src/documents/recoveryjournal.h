#pragma once

#include "documents/fileidentity.h"
#include "platform/filepath.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The recovery journal's format, and the journals found on the disk: what a
// document held when it was last edited, kept in the per-user cache folder
// while the document has unsaved edits, so that work survives a crash or a
// killed program. One journal per running program, named after its process;
// a journal whose process no longer runs is what the next start offers back.
// The writer is DocumentJournal (app/documentjournal.h). A journal is its
// document's whole content, then the records of the edits since
// (documents/journalrecords.h), each replayed in turn when it is read.
namespace RecoveryJournal {

enum class Encoding {
    CodePage,  // the bytes a save would have written, kept original bytes included
    Utf8,      // the text, for a document holding characters no save could write
};

struct Entry {
    FilePath documentPath;  // empty for a document never saved
    QDateTime lastEdit;    // UTC
    bool commandMode = false;
    Encoding encoding = Encoding::CodePage;
    // The bytes of the content's longest line in the code page, so that a
    // journal no document could hold is known by its head; -1: not said.
    qint64 longestLine = -1;
    // What the document's file held when the journal was written (unknown
    // for a document never saved): a restore asks before overwriting
    // anything else.
    FileIdentity file;
    QByteArray content;
    bool operator==(const Entry &) const = default;
};

// A whole journal: its head and content, no records.
QByteArray serialize(const Entry &entry);
// The head of a whole journal whose content (length bytes, the longest
// line longest bytes) follows it. Both figures take the same room whatever
// they are, so that a writer can encode the content straight after a head
// and put the figures in once it knows them.
QByteArray wholeHead(const Entry &entry, qint64 length, qint64 longest);
// None for a file that is not a whole journal (a cut write is never
// offered). The records after the content are replayed up to the first one
// cut short or damaged: the last whole state, never a wrong one.
std::optional<Entry> parse(QByteArray bytes);

// The journal of the process with this key, in folder.
FilePath pathFor(const FilePath &folder, const QString &processKey);

struct Found {
    FilePath journalPath;
    Entry entry;              // its head as its records leave it: the content is read by read()
    qint64 contentStart = 0;  // where the content starts in the file
    qint64 contentBytes = 0;  // the content's bytes once the records are replayed
    // Records follow the content: the bytes at contentStart are not the
    // content until flatten() has replayed them.
    bool hasRecords = false;
    // The content is more than a document may hold: too large a file, or a
    // line longer than any document holds.
    bool tooLarge() const;
    bool lineTooLong() const;
};
// The journals in folder whose process no longer runs, newest edit first;
// unreadable or damaged ones are left alone. Each is judged by its head and
// its size: none is read whole.
QList<Found> orphans(const FilePath &folder, const std::function<bool(QStringView processKey)> &running);
// Removes from folder what killed writes of journals left: the temporaries
// of the journals whose process no longer runs.
void tidy(const FilePath &folder, const std::function<bool(QStringView processKey)> &running);
// A journal whole, content included and records replayed; none, with the
// reason in Japanese, when it cannot be read or is not a whole journal.
std::optional<Entry> read(const FilePath &journalPath, QString *reason = nullptr);
inline const QString DamagedReason = QStringLiteral("復元用の記録が壊れています。");
// A journal with records written anew as a whole one, so that its content
// lies at found's contentStart; false with the reason when it cannot be.
bool flatten(Found &found, QString *reason = nullptr);

// Copies length bytes of from, starting at offset, into the file to, a
// piece at a time (a journal may be larger than memory). On failure: false
// with the reason in Japanese, and to is as it was.
bool copyPart(const FilePath &from, qint64 offset, qint64 length, const FilePath &to, QString *reason);

// The folder in the per-user cache, beside the copies of files written in
// place.
FilePath defaultFolder();

}  // namespace RecoveryJournal
