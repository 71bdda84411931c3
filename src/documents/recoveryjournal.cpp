// A journal as a head and its content, read whole or by its head alone;
// the journals of ended processes found, their cut writes' leftovers tidied.
#include "recoveryjournal.h"

#include "documents/documentfile.h"
#include "documents/leftovercopies.h"
#include "documents/replacefile.h"
#include "platform/filesystem.h"
#include "platform/systemreason.h"

#include <cerrno>

namespace RecoveryJournal {

namespace {

const QByteArray Magic = QByteArrayLiteral("BRVN-RECOVERY 1\n");
const QByteArray Suffix = QByteArrayLiteral(".journal");

}  // namespace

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
        out += "file=" + QByteArray::number(e.file.size) + ' ' + QByteArray::number(e.file.modifiedNs) + ' '
               + QByteArray::number(e.file.statusChangedNs) + ' ' + QByteArray::number(e.file.inode) + ' '
               + QByteArray::number(e.file.device) + ' ' + e.file.hash.toHex() + '\n';
    out += "length=" + QByteArray::number(e.content.size()) + "\n\n";
    out += e.content;
    return out;
}

namespace {

struct Head {
    Entry entry;  // without its content
    qsizetype contentStart = 0;
    qint64 length = -1;
};

// The head at the start of bytes; none when it is not one.
std::optional<Head> parseHead(QByteArrayView bytes)
{
    if (!bytes.startsWith(Magic))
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
            const QList<QByteArray> parts = value.split(' ');
            bool ok = parts.size() == 6;
            // Size and times are signed; inode and device numbers are not.
            for (int i = 0; ok && i < 3; ++i)
                parts[i].toLongLong(&ok);
            for (int i = 3; ok && i < 5; ++i)
                parts[i].toULongLong(&ok);
            if (!ok)
                return std::nullopt;
            e.file.size = parts[0].toLongLong();
            e.file.modifiedNs = parts[1].toLongLong();
            e.file.statusChangedNs = parts[2].toLongLong();
            e.file.inode = parts[3].toULongLong();
            e.file.device = parts[4].toULongLong();
            e.file.hash = QByteArray::fromHex(parts[5]);
        } else if (key == "longest") {
            bool ok = false;
            e.longestLine = value.toLongLong(&ok);
            if (!ok || e.longestLine < 0)
                return std::nullopt;
        }
    }
    if (!hasPath || !hasTime || length < 0)
        return std::nullopt;
    return Head{std::move(e), headEnd + 2, length};
}

// A head is a few lines and a path: what is read of a journal to judge it.
constexpr qsizetype MostHeadBytes = 64 * 1024;

}  // namespace

std::optional<Entry> parse(const QByteArray &bytes)
{
    auto head = parseHead(bytes);
    if (!head || bytes.size() - head->contentStart != head->length)
        return std::nullopt;
    head->entry.content = bytes.mid(head->contentStart);
    return std::move(head->entry);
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
        if (!head || st->size - head->contentStart != head->length)
            continue;
        // The head can claim any time; the journal was written when its
        // file says at the latest.
        const QDateTime written = QDateTime::fromMSecsSinceEpoch(st->modifiedNs / 1000000, Qt::UTC);
        if (head->entry.lastEdit > written)
            head->entry.lastEdit = written;
        found.append({path, std::move(head->entry), head->contentStart, head->length});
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

std::optional<Entry> read(const FilePath &journalPath)
{
    QByteArray bytes;
    DocumentFile::ReadError error;
    QString reason;
    if (!DocumentFile::readBytes(journalPath, bytes, &error, &reason))
        return std::nullopt;
    return parse(bytes);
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
