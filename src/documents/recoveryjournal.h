#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The recovery journal: what a document held when it was last edited, kept
// in the per-user cache folder while the document has unsaved edits, so that
// work survives a crash or a killed program. One journal per running
// program, named after its process; a journal whose process no longer runs
// is what the next start offers back.
namespace RecoveryJournal {

enum class Encoding {
    CodePage,  // the bytes a save would have written, kept original bytes included
    Utf8,      // the text, for a document holding characters no save could write
};

struct Entry {
    QString documentPath;  // empty for a document never saved
    QDateTime lastEdit;    // UTC
    bool commandMode = false;
    Encoding encoding = Encoding::CodePage;
    QByteArray content;
    bool operator==(const Entry &) const = default;
};

QByteArray serialize(const Entry &entry);
// None for a file that is not a whole journal (a cut write is never offered).
std::optional<Entry> parse(const QByteArray &bytes);

// The journal of the process with this key, in folder.
QString pathFor(const QString &folder, const QString &processKey);

struct Found {
    QString journalPath;
    Entry entry;
};
// The journals in folder whose process no longer runs, newest edit first;
// unreadable or damaged ones are left alone.
QList<Found> orphans(const QString &folder, const std::function<bool(QStringView processKey)> &running);

// The folder in the per-user cache.
QString defaultFolder();

}  // namespace RecoveryJournal
