#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "app/programfolder.h"
#include "platform/japanese.h"
#include "platform/qtservices.h"

#include <QApplication>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Names the per-user configuration folder; no display name, which Qt
    // would append to every window title.
    QCoreApplication::setApplicationName(QStringLiteral("brvn"));
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutions();
    installJapaneseTranslation(app);
    applyJapaneseUiFont();

    QtPrompter prompter;
    QtFileDialogs fileDialogs;
    DesktopLauncher launcher;
    LinuxSystemInfo systemInfo;
    Services services;
    services.prompter = &prompter;
    services.fileDialogs = &fileDialogs;
    services.launcher = &launcher;
    services.systemInfo = &systemInfo;
    services.programDir = ProgramFolder::programDir();
    services.dataDir = ProgramFolder::dataDir();

    std::unique_ptr<frmMain> mainWindow;
    auto *splash = new frmSplash(services);
    // QApplication has taken its own options (-platform, -style, ...) out.
    splash->setCommandLine(QCoreApplication::arguments().mid(1));
    QObject::connect(splash, &frmSplash::mainWindowShown, &app, [&](frmMain *window) {
        mainWindow.reset(window);
        QObject::connect(window, &frmMain::programEnded, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
    });
    splash->start();
    const int code = app.exec();
    mainWindow.reset();
    return code;
}
