// What `brvn --check` costs over a help project: 1,000 files of 2,000
// sample lines each (statements, comments and text lines, many of which the
// checks mark), written into a temporary folder and checked as a folder,
// once through the function and once through the program itself.
//
//   filechecks_bench [PROGRAM] [--files N] [--lines N]

#include "samplefile.h"

#include "platform/cp932.h"
#include "statements/filechecks.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int files = 1000, lines = 2000;
    QString program;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--files") && i + 1 < args.size())
            files = args[++i].toInt();
        else if (args[i] == QLatin1String("--lines") && i + 1 < args.size())
            lines = args[++i].toInt();
        else
            program = args[i];
    }

    QTemporaryDir dir;
    SampleText sample(932);
    qint64 bytes = 0;
    for (int f = 0; f < files; ++f) {
        QString text;
        for (int l = 0; l < lines; ++l)
            text += sample.line() + QStringLiteral("\r\n");
        const QByteArray encoded = Cp932::encode(text).bytes;
        const QString sub = dir.filePath(QStringLiteral("topic%1").arg(f / 100));
        QDir().mkpath(sub);
        QFile out(sub + QStringLiteral("/file%1.exs").arg(f));
        if (!out.open(QIODevice::WriteOnly) || out.write(encoded) != encoded.size())
            return 1;
        bytes += encoded.size();
    }
    std::printf("%d files of %d lines, %.1f MB\n", files, lines, double(bytes) / 1e6);

    QString report;
    QTextStream out(&report);
    FileChecks::Totals totals;
    QElapsedTimer t;
    t.start();
    FileChecks::run({dir.path()}, out, &totals);
    std::printf("function: %.2f s, %d errors, %d warnings, %d notes, %lld report lines\n", double(t.elapsed()) / 1000,
                totals.errors, totals.warnings, totals.notes, qlonglong(report.count(QLatin1Char('\n'))));

    if (!program.isEmpty()) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        t.start();
        p.start(program, {QStringLiteral("--check"), dir.path()});
        p.waitForFinished(-1);
        std::printf("%s --check: %.2f s, exit status %d\n", qPrintable(program), double(t.elapsed()) / 1000, p.exitCode());
    }
    return 0;
}
