// Where the settings are kept and where the help is, decided from the
// folder of the executable.
#include "programfolder.h"

#include "platform/filesystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ProgramFolder {

QString programDir()
{
    return QCoreApplication::applicationDirPath();
}

namespace {

QString installedHelp(const QString &exeDir)
{
    return QDir::cleanPath(exeDir + QStringLiteral("/../share/brvn/help/index.html"));
}

}  // namespace

bool keepsFilesBeside(const QString &exeDir)
{
    if (QFileInfo::exists(installedHelp(exeDir)))
        return false;
    static const char *const systemFolders[] = {"/usr/", "/bin/", "/sbin/", "/opt/", "/lib/",
                                                "/lib64/", "/snap/"};
    const QString dir = QDir::cleanPath(exeDir) + QLatin1Char('/');
    for (const char *system : systemFolders)
        if (dir.startsWith(QLatin1String(system)))
            return false;
    // access() also answers for root, which may write anywhere but on a
    // read-only mount.
    return FileSystem::isWritable(FilePath::fromName(exeDir));
}

QString dataDir()
{
    const QString exeDir = programDir();
    if (keepsFilesBeside(exeDir))
        return exeDir;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(config);
    return config;
}

QString helpFileFor(const QString &exeDir)
{
    const QString beside = QDir::cleanPath(exeDir + QStringLiteral("/help/index.html"));
    return QFileInfo::exists(beside) ? beside : installedHelp(exeDir);
}

QString helpFile()
{
    return helpFileFor(programDir());
}

}  // namespace ProgramFolder
