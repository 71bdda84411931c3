// Drives the program's one file writer from a script: the fault tests kill
// it during saves, fill its drive and run it as another user.
//
//   brvn_savetool save PATH          saves standard input to PATH
//   brvn_savetool cycle PATH BYTES   saves versions 1, 2, 3, ... of BYTES bytes
//                                    to PATH until killed
//   brvn_savetool check PATH BYTES   exit 0 when PATH holds one version whole
//   brvn_savetool vary PATH BYTES    as cycle, each version of another length
//   brvn_savetool whole PATH BYTES   exit 0 when PATH holds one varying version
//                                    whole, or a save cut short left a copy
//                                    of one whole in the cache folder, listed
//                                    with the file it belongs to
//   brvn_savetool version N BYTES    writes version N to standard output
//
// A failed save prints its reason and exits 1.
#include "documents/documentfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace {

// Version n: a first line naming it, then lines that differ from version to
// version all the way down, so a file mixed from two versions or cut short
// cannot pass for either.
QByteArray version(qint64 n, qint64 size)
{
    QByteArray out = "version " + QByteArray::number(n) + "\r\n";
    out.reserve(size);
    qint64 line = 0;
    while (out.size() < size)
        out += "textin={\\fs22 " + QByteArray::number(n * 7919 + line++) + " \x88\x9f\x82\xa0}\r\n";
    out.truncate(size);
    return out;
}

// The lengths of the varying versions: a write in place that is cut short
// then leaves a file of neither length.
qint64 varyingSize(qint64 n, qint64 size)
{
    return size + (n % 7) * 4099;
}

// The version a file holds whole, if it does.
bool holdsVersion(const QString &path, qint64 size, bool varying)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    const qsizetype eol = bytes.indexOf("\r\n");
    if (!bytes.startsWith("version ") || eol < 0)
        return false;
    const qint64 n = bytes.mid(8, eol - 8).toLongLong();
    return bytes == version(n, varying ? varyingSize(n, size) : size);
}

int save(const QString &path, const QByteArray &bytes)
{
    QString reason;
    if (DocumentFile::write(FilePath::fromName(path), bytes, &reason))
        return 0;
    std::fprintf(stderr, "%s\n", reason.toUtf8().constData());
    return 1;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("brvn"));
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("save")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return 2;
        return save(args[2], in.readAll());
    }
    if (args.size() >= 4 && args[1] == QLatin1String("cycle")) {
        const qint64 size = args[3].toLongLong();
        for (qint64 n = 1;; ++n)
            if (save(args[2], version(n, size)) != 0)
                return 1;
    }
    if (args.size() >= 4 && args[1] == QLatin1String("vary")) {
        const qint64 size = args[3].toLongLong();
        for (qint64 n = 1;; ++n)
            if (save(args[2], version(n, varyingSize(n, size))) != 0)
                return 1;
    }
    if (args.size() >= 4 && args[1] == QLatin1String("check"))
        return holdsVersion(args[2], args[3].toLongLong(), false) ? 0 : 1;
    if (args.size() >= 4 && args[1] == QLatin1String("whole")) {
        const qint64 size = args[3].toLongLong();
        if (holdsVersion(args[2], size, true))
            return 0;
        const auto copy = LeftoverCopies().of(FilePath::fromName(args[2]));
        if (!copy || !holdsVersion(copy->name(), size, true))
            return 1;
        // The next start offers the copy before the file is opened: it must
        // know the file the copy belongs to.
        const QString file = QFileInfo(args[2]).canonicalFilePath();
        for (const LeftoverCopies::Copy &c : LeftoverCopies().all())
            if (c.path.name() == file && c.copy == *copy)
                return 0;
        std::fprintf(stderr, "the copy is not listed with its file\n");
        return 1;
    }
    if (args.size() >= 4 && args[1] == QLatin1String("version")) {
        const QByteArray bytes = version(args[2].toLongLong(), args[3].toLongLong());
        return ::write(1, bytes.constData(), size_t(bytes.size())) == bytes.size() ? 0 : 1;
    }
    std::fprintf(stderr, "usage: brvn_savetool save|cycle|vary|check|whole|version ...\n");
    return 2;
}
