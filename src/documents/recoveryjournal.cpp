#include "recoveryjournal.h"

#include "documents/documentfile.h"
#include "platform/utf8.h"

#include <QDir>
#include <QStandardPaths>

namespace RecoveryJournal {

namespace {

const QByteArray Magic = QByteArrayLiteral("BRVN-RECOVERY 1\n");
const QString Suffix = QStringLiteral(".journal");

}  // namespace

QByteArray serialize(const Entry &e)
{
    // A text head in UTF-8, an empty line, then the content as it is. The
    // content's length closes the head, so a journal cut short by a crash
    // while it was written is recognised and never offered.
    QByteArray out = Magic;
    // The path as the file system's bytes: a name that is not UTF-8 comes back.
    out += "path=" + Utf8::systemName(e.documentPath).toPercentEncoding() + '\n';
    out += "edited=" + e.lastEdit.toUTC().toString(Qt::ISODateWithMs).toUtf8() + '\n';
    out += "command=" + QByteArray(e.commandMode ? "1" : "0") + '\n';
    out += "encoding=" + QByteArray(e.encoding == Encoding::Utf8 ? "utf-8" : "cp932") + '\n';
    out += "length=" + QByteArray::number(e.content.size()) + "\n\n";
    out += e.content;
    return out;
}

std::optional<Entry> parse(const QByteArray &bytes)
{
    if (!bytes.startsWith(Magic))
        return std::nullopt;
    const qsizetype headEnd = bytes.indexOf("\n\n", Magic.size() - 1);
    if (headEnd < 0)
        return std::nullopt;
    Entry e;
    qint64 length = -1;
    bool hasPath = false, hasTime = false;
    const QList<QByteArray> lines = bytes.mid(Magic.size(), headEnd - Magic.size()).split('\n');
    for (const QByteArray &line : lines) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            return std::nullopt;
        const QByteArray key = line.left(eq), value = line.mid(eq + 1);
        if (key == "path") {
            e.documentPath = Utf8::fileName(QByteArray::fromPercentEncoding(value));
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
        }
    }
    const qsizetype contentStart = headEnd + 2;
    if (!hasPath || !hasTime || length < 0 || bytes.size() - contentStart != length)
        return std::nullopt;
    e.content = bytes.mid(contentStart);
    return e;
}

QString pathFor(const QString &folder, const QString &processKey)
{
    return folder + QLatin1Char('/') + processKey + Suffix;
}

QList<Found> orphans(const QString &folder, const std::function<bool(QStringView processKey)> &running)
{
    QList<Found> found;
    const QStringList names = QDir(folder).entryList({QLatin1Char('*') + Suffix}, QDir::Files);
    for (const QString &name : names) {
        const QStringView key = QStringView(name).chopped(Suffix.size());
        if (running(key))
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        QByteArray bytes;
        DocumentFile::ReadError error;
        QString reason;
        if (!DocumentFile::readBytes(path, bytes, &error, &reason))
            continue;
        if (auto entry = parse(bytes))
            found.append({path, std::move(*entry)});
    }
    std::sort(found.begin(), found.end(),
              [](const Found &a, const Found &b) { return a.entry.lastEdit > b.entry.lastEdit; });
    return found;
}

QString defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/recovery");
}

}  // namespace RecoveryJournal
