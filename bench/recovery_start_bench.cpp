// What a large file in the recovery folder costs the start-up: the start
// looks for work an earlier run left (journals whose program has ended,
// copies of cut saves) before the window shows.
//
//   recovery_start_bench [--rounds 5]
//
// For each case (an empty folder; a 1 GiB `*.journal` of zeros; a 1 GiB
// journal behind a valid head; both files take no room on the disk) a child
// process examines the folder as the start-up does, and, for comparison, by
// reading each journal whole as the start-up did before. Prints the median
// time and the child's peak memory (VmHWM).
#include "documents/documentfile.h"
#include "documents/recoveryjournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// The child: examines folder once and prints "ms kib found".
int examine(const QString &folder, bool wholeRead)
{
    QElapsedTimer t;
    t.start();
    qsizetype found = 0;
    if (wholeRead) {
        for (const QString &name : QDir(folder).entryList({QStringLiteral("*.journal")}, QDir::Files)) {
            // Every byte, as the start-up read each journal before.
            QFile file(folder + QLatin1Char('/') + name);
            if (file.open(QIODevice::ReadOnly) && RecoveryJournal::parse(file.readAll()))
                ++found;
        }
    } else {
        found = RecoveryJournal::orphans(FilePath::fromName(folder), [](QStringView) { return false; }).size();
    }
    found += LeftoverCopies().all().size();
    std::printf("%.2f %lld %lld\n", t.nsecsElapsed() / 1e6, peakKiB(), qint64(found));
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--examine") == 0)
        return examine(QString::fromLocal8Bit(argv[2]), std::strcmp(argv[3], "whole") == 0);
    int rounds = 5;
    if (argc == 3 && std::strcmp(argv[1], "--rounds") == 0)
        rounds = std::atoi(argv[2]);

    QTemporaryDir dir;
    // Copies of cut saves are looked for in the cache folder: this run's own.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache"))));
    const qint64 huge = qint64(1) << 30;
    struct Case {
        const char *name;
        QByteArray head;  // null: no file
    };
    RecoveryJournal::Entry e;
    e.documentPath = FilePath::fromBytes("/home/a/big.exs");
    e.lastEdit = QDateTime::currentDateTimeUtc();
    const QByteArray emptyJournal = RecoveryJournal::serialize(e);
    const auto headFor = [&](qint64 headSize) {
        return QByteArray(emptyJournal).replace("length=0", "length=" + QByteArray::number(huge - headSize));
    };
    // The length has as many digits either way: the second guess is right.
    const QByteArray validHead = headFor(headFor(emptyJournal.size()).size());
    const Case cases[] = {{"empty folder", QByteArray()}, {"1 GiB of zeros", QByteArray("")},
                          {"1 GiB, valid head", validHead}};
    std::printf("%-20s %-26s %10s %12s %6s\n", "recovery folder", "examined", "median ms", "peak KiB", "found");
    for (const Case &c : cases) {
        const QString folder = dir.filePath(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_')));
        QDir().mkpath(folder);
        if (!c.head.isNull()) {
            QFile f(RecoveryJournal::pathFor(FilePath::fromName(folder), QStringLiteral("999999999-1")).name());
            if (!f.open(QIODevice::WriteOnly) || f.write(c.head) != c.head.size() || !f.resize(huge))
                return 1;
        }
        for (const char *how : {"by head and size", "whole (as before)"}) {
            std::vector<double> ms;
            qint64 kib = 0, found = 0;
            for (int r = 0; r < rounds; ++r) {
                QProcess child;
                child.start(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--examine"), folder,
                             QString::fromLatin1(how[0] == 'w' ? "whole" : "head")});
                if (!child.waitForFinished(120000))
                    return 1;
                const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
                if (figures.size() != 3)
                    return 1;
                ms.push_back(figures[0].toDouble());
                kib = std::max(kib, figures[1].toLongLong());
                found = figures[2].toLongLong();
            }
            std::sort(ms.begin(), ms.end());
            std::printf("%-20s %-26s %10.2f %12lld %6lld\n", c.name, how, ms[ms.size() / 2], kib, found);
        }
    }
    return 0;
}
