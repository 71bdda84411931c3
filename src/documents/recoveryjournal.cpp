// A journal as a head, its content and the records appended since, read
// whole or judged by its head and records alone; the journals of ended
// processes found, their cut writes' leftovers tidied.
#include "recoveryjournal.h"

#include "documents/journalrecords.h"

#include "documents/documentfile.h"
#include "documents/leftovercopies.h"
#include "documents/replacefile.h"
#include "platform/filesystem.h"
#include "platform/systemreason.h"

#include <cerrno>

namespace RecoveryJournal {

namespace {

// Version 1 is a head and its content; version 2 may add records after it.
const QByteArray MagicV1 = QByteArrayLiteral("BRVN-RECOVERY 1\n");
const QByteArray Magic = QByteArrayLiteral("BRVN-RECOVERY 2\n");
const QByteArray Suffix = QByteArrayLiteral(".journal");

}  // namespace

namespace {

// A head without its figures, which follow it.
QByteArray headLines(const Entry &e)
{
    QByteArray out = Magic;
    // The path as the file system's bytes: a name that is not UTF-8 comes back.
    out += "path=" + e.documentPath.bytes().toPercentEncoding() + '\n';
    out += "edited=" + e.lastEdit.toUTC().toString(Qt::ISODateWithMs).toUtf8() + '\n';
    out += "command=" + QByteArray(e.commandMode ? "1" : "0") + '\n';
    out += "encoding=" + QByteArray(e.encoding == Encoding::Utf8 ? "utf-8" : "cp932") + '\n';
    if (e.file.isKnown())
        out += "file=" + JournalRecords::fileValue(e.file) + '\n';
    return out;
}

}  // namespace

QByteArray wholeHead(const Entry &e, qint64 length, qint64 longest)
{
    return headLines(e) + "longest=" + QByteArray::number(longest).rightJustified(20, '0') + "\nlength="
           + QByteArray::number(length).rightJustified(20, '0') + "\n\n";
}

QByteArray serialize(const Entry &e)
{
    // A text head in UTF-8, an empty line, then the content as it is. The
    // content's length closes the head, so a journal cut short by a crash
    // while it was written is recognised and never offered.
    QByteArray out = Magic;
    // The path as the file system's bytes: a name that is not UTF-8 comes back.
    out += "path=" + e.documentPath.bytes().toPercentEncoding() + '\n';
    out += "edited=" + e.lastEdit.toUTC().toString(Qt::ISODateWithMs).toUtf8() + '\n';
    out += "command=" + QByteArray(e.commandMode ? "1" : "0") + '\n';
    out += "encoding=" + QByteArray(e.encoding == Encoding::Utf8 ? "utf-8" : "cp932") + '\n';
    if (e.longestLine >= 0)
        out += "longest=" + QByteArray::number(e.longestLine) + '\n';
    if (e.file.isKnown())
        out += "file=" + JournalRecords::fileValue(e.file) + '\n';
    out += "length=" + QByteArray::number(e.content.size()) + "\n\n";
    out += e.content;
    return out;
}

namespace {

struct Head {
    Entry entry;  // without its content
    qsizetype contentStart = 0;
    qint64 length = -1;
    bool mayHaveRecords = false;
};

// The head at the start of bytes; none when it is not one.
std::optional<Head> parseHead(QByteArrayView bytes)
{
    const bool v2 = bytes.startsWith(Magic);
    if (!v2 && !bytes.startsWith(MagicV1))
        return std::nullopt;
    const qsizetype headEnd = bytes.indexOf("\n\n", Magic.size() - 1);
    if (headEnd < 0)
        return std::nullopt;
    Entry e;
    qint64 length = -1;
    bool hasPath = false, hasTime = false;
    const QList<QByteArray> lines = bytes.sliced(Magic.size(), headEnd - Magic.size()).toByteArray().split('\n');
    for (const QByteArray &line : lines) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            return std::nullopt;
        const QByteArray key = line.left(eq), value = line.mid(eq + 1);
        if (key == "path") {
            e.documentPath = FilePath::fromBytes(QByteArray::fromPercentEncoding(value));
            // A relative path names a file in whatever folder the program
            // was started in: such work is a document never saved.
            if (!e.documentPath.isAbsolute())
                e.documentPath = FilePath();
            hasPath = true;
        } else if (key == "edited") {
            e.lastEdit = QDateTime::fromString(QString::fromUtf8(value), Qt::ISODateWithMs);
            hasTime = e.lastEdit.isValid();
        } else if (key == "command") {
            e.commandMode = value == "1";
        } else if (key == "encoding") {
            if (value != "cp932" && value != "utf-8")
                return std::nullopt;
            e.encoding = value == "utf-8" ? Encoding::Utf8 : Encoding::CodePage;
        } else if (key == "length") {
            bool ok = false;
            length = value.toLongLong(&ok);
            if (!ok)
                return std::nullopt;
        } else if (key == "file") {
            if (!JournalRecords::parseFileValue(value, e.file))
                return std::nullopt;
        } else if (key == "longest") {
            bool ok = false;
            e.longestLine = value.toLongLong(&ok);
            if (!ok || e.longestLine < 0)
                return std::nullopt;
        }
    }
    if (!hasPath || !hasTime || length < 0)
        return std::nullopt;
    return Head{std::move(e), headEnd + 2, length, v2};
}

// Whether a file of size bytes holds the whole content its head promises
// (and nothing else, for a journal that has no records).
bool isWhole(const Head &head, qint64 size)
{
    const qint64 rest = size - head.contentStart;
    return head.mayHaveRecords ? rest >= head.length : rest == head.length;
}

// A head is a few lines and a path: what is read of a journal to judge it.
constexpr qsizetype MostHeadBytes = 64 * 1024;

// The writer starts a whole journal anew long before its records grow this
// large; records beyond it are not the program's.
constexpr qint64 MostRecordBytes = qint64(64) << 20;

void takeState(Entry &e, const JournalRecords::State &s)
{
    e.lastEdit = s.lastEdit;
    e.commandMode = s.commandMode;
    e.file = s.file;
    e.longestLine = s.longestLine;
}

}  // namespace

std::optional<Entry> parse(QByteArray bytes)
{
    auto head = parseHead(bytes);
    if (!head || !isWhole(*head, bytes.size()))
        return std::nullopt;
    const qsizetype recordsStart = head->contentStart + head->length;
    Entry &e = head->entry;
    if (recordsStart == bytes.size()) {
        // In place: a journal may hold a document of 256 MiB.
        e.content = std::move(bytes);
        e.content.remove(0, head->contentStart);
        return std::move(e);
    }
    e.content = bytes.mid(head->contentStart, head->length);
    // Each whole record in turn; one cut short or damaged ends the replay,
    // with the state the records before it left.
    JournalRecords::Replay replay(std::move(e.content));
    for (qsizetype at = recordsStart, size = 0; at < bytes.size(); at += size) {
        const auto record = JournalRecords::decode(QByteArrayView(bytes).sliced(at), &size);
        if (!record || !replay.apply(*record))
            break;
        takeState(e, record->state);
    }
    e.content = replay.take();
    return std::move(e);
}

bool Found::tooLarge() const
{
    return contentBytes > LineFile::LargestFileBytes;
}

bool Found::lineTooLong() const
{
    return entry.longestLine > LineFile::LongestLineBytes;
}

FilePath pathFor(const FilePath &folder, const QString &processKey)
{
    return folder / QByteArray(processKey.toUtf8() + Suffix);
}

QList<Found> orphans(const FilePath &folder, const std::function<bool(QStringView processKey)> &running)
{
    QList<Found> found;
    for (const QByteArray &name : FileSystem::namesIn(folder)) {
        if (!name.endsWith(Suffix) || name.startsWith('.'))
            continue;
        const QString key = QString::fromUtf8(name.chopped(Suffix.size()));
        if (running(key))
            continue;
        const FilePath path = folder / name;
        int err = 0;
        FileSystem::File file = FileSystem::File::open(path, FileSystem::File::Mode::Read, &err);
        if (!file.isOpen())
            continue;
        QByteArray start(MostHeadBytes, Qt::Uninitialized);
        const auto st = file.status(&err);
        const qsizetype n = st && st->isRegular ? file.read(start.data(), start.size(), &err) : -1;
        if (n < 0)
            continue;
        start.truncate(n);
        auto head = parseHead(start);
        // A journal whose write was cut short is not whole: never offered.
        if (!head || !isWhole(*head, st->size))
            continue;
        Found f{path, std::move(head->entry), head->contentStart, head->length};
        // The records are read for the state they leave: the content's size
        // and its longest line are theirs, the content itself is not read.
        const qint64 recordsStart = head->contentStart + head->length;
        if (st->size > recordsStart) {
            QByteArray records(std::min(st->size - recordsStart, MostRecordBytes), Qt::Uninitialized);
            qsizetype got = 0;
            if (!file.seek(recordsStart, &err) || (got = file.read(records.data(), records.size(), &err)) < 0)
                continue;
            for (qsizetype at = 0, size = 0; at < got; at += size) {
                const auto record = JournalRecords::decode(QByteArrayView(records).first(got).sliced(at), &size);
                if (!record)
                    break;
                takeState(f.entry, record->state);
                f.contentBytes = record->state.length;
                f.hasRecords = true;
            }
        }
        // The head can claim any time; the journal was written when its
        // file says at the latest.
        const QDateTime written = QDateTime::fromMSecsSinceEpoch(st->modifiedNs / 1000000, Qt::UTC);
        if (f.entry.lastEdit > written)
            f.entry.lastEdit = written;
        found.append(std::move(f));
    }
    std::sort(found.begin(), found.end(),
              [](const Found &a, const Found &b) { return a.entry.lastEdit > b.entry.lastEdit; });
    return found;
}

void tidy(const FilePath &folder, const std::function<bool(QStringView processKey)> &running)
{
    // ".<key>.journal" and whatever a write of any version added after it.
    const QByteArray marker = Suffix + ".brvn-save";
    for (const QByteArray &name : FileSystem::namesIn(folder)) {
        const qsizetype at = name.indexOf(marker);
        if (!name.startsWith('.') || at < 2)
            continue;
        if (!running(QString::fromUtf8(name.mid(1, at - 1))))
            FileSystem::remove(folder / name);
    }
    // The copies of files written in place, and their owners.
    ReplaceFile::tidyFolder(folder);
}

std::optional<Entry> read(const FilePath &journalPath, QString *reason)
{
    // Not through the documents' reader: a journal is its content and a
    // head, and may be larger than the largest document by its head alone.
    const auto fail = [&](const QString &why) {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    int err = 0;
    FileSystem::File file = FileSystem::File::open(journalPath, FileSystem::File::Mode::Read, &err);
    const auto st = file.isOpen() ? file.status(&err) : std::nullopt;
    if (!st)
        return fail(SystemReason::text(err));
    if (!st->isRegular)
        return fail(SystemReason::notRegularFile());
    file.block();
    QByteArray bytes;
    try {
        if (!file.readAll(bytes, qsizetype(st->size), &err))
            return fail(SystemReason::text(err));
        if (auto e = parse(std::move(bytes)))
            return e;
    } catch (const std::bad_alloc &) {
        return fail(SystemReason::text(ENOMEM));
    }
    return fail(DamagedReason);
}

bool flatten(Found &found, QString *reason)
{
    if (!found.hasRecords)
        return true;
    auto e = read(found.journalPath, reason);
    if (!e)
        return false;
    const QByteArray whole = serialize(*e);
    if (!DocumentFile::write(found.journalPath, whole, reason))
        return false;
    found.contentBytes = e->content.size();
    found.contentStart = whole.size() - found.contentBytes;
    e->content.clear();
    found.entry = std::move(*e);
    found.hasRecords = false;
    return true;
}

bool copyPart(const FilePath &from, qint64 offset, qint64 length, const FilePath &to, QString *reason)
{
    return DocumentFile::copyInto(from, offset, length, to, reason);
}

FilePath defaultFolder()
{
    return LeftoverCopies::defaultFolder();
}

}  // namespace RecoveryJournal
