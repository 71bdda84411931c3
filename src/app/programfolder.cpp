#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

namespace ProgramFolder {

QString programDir()
{
    return QCoreApplication::applicationDirPath();
}

bool keepsFilesBeside(const QString &exeDir)
{
    static const char *const systemFolders[] = {"/usr/", "/bin/", "/sbin/", "/opt/", "/lib/",
                                                "/lib64/", "/snap/"};
    const QString dir = QDir::cleanPath(exeDir) + QLatin1Char('/');
    for (const char *system : systemFolders)
        if (dir.startsWith(QLatin1String(system)))
            return false;
    // access() also answers for root, which may write anywhere but on a
    // read-only mount.
    return ::access(QFile::encodeName(exeDir).constData(), W_OK) == 0;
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

}  // namespace ProgramFolder
