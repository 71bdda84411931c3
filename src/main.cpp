// The program's start: --check, --help and --version answered without a
// window, then the services, the splash and the files named at start.
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "app/programfolder.h"
#include "app/documentsession.h"
#include "documents/commandline.h"
#include "documents/leftovercopies.h"
#include "documents/openmarks.h"
#include "documents/recoveryjournal.h"
#include "editor/caretplace.h"
#include "platform/endsignals.h"
#include "platform/filesystem.h"
#include "platform/japanese.h"
#include "platform/qtservices.h"
#include "statements/filechecks.h"

#include <QApplication>
#include <QIcon>
#include <QTextStream>
#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    // Answered before Qt starts: no window, and no display needed.
    const QStringList arguments = CommandLine::arguments(argc, argv);
    if (!arguments.isEmpty() && arguments.constFirst() == QLatin1String("--check")) {
        QTextStream out(stdout);
        out.setEncoding(QStringConverter::Utf8);
        const FileChecks::Arguments check = FileChecks::parseArguments(arguments.mid(1));
        if (!check.error.isEmpty()) {
            out << check.error << '\n';
            out.flush();
            return FileChecks::Unreadable;
        }
        const int status = FileChecks::run(check.paths, out, nullptr, check.unit);
        return std::fflush(stdout) == 0 ? status : FileChecks::Unreadable;
    }
    if (const auto answer = CommandLine::answerWithoutWindow(arguments)) {
        std::fputs(answer->toUtf8().constData(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    QApplication app(argc, argv);
    // Names the per-user configuration folder; no display name, which Qt
    // would append to every window title.
    QCoreApplication::setApplicationName(QStringLiteral("brvn"));
    // Ties the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.brvn.ShortcutEditor"));
    QApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral("io.github.brvn.ShortcutEditor"),
        QIcon(QStringLiteral(":/brvn/io.github.brvn.ShortcutEditor.svg"))));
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
    services.helpFile = ProgramFolder::helpFile();
    services.recoveryDir = RecoveryJournal::defaultFolder();
    services.markDir = OpenMarks::defaultFolder();
    services.copyDir = LeftoverCopies::defaultFolder();

    std::unique_ptr<frmMain> mainWindow;
    auto *splash = new frmSplash(services);
    // QApplication has taken its own options (-platform, -style, ...) out
    // of argv; QCoreApplication::arguments() would name a file whose name is
    // not UTF-8 by another name. The files are examined once the main window
    // exists, before its settings are applied.
    const CommandLine::Start start = CommandLine::start(argc, argv);
    QObject::connect(splash, &frmSplash::mainWindowLoaded, &app, [&](frmMain *window) {
        window->session()->examineCommandLine(start.files);
        // The place asked for, in the one file named, if that is what opened.
        if (start.place && start.files.size() == 1
            && FileSystem::absolute(FilePath::fromName(window->session()->state().filePath))
                   == FileSystem::absolute(start.files.first()))
            CaretPlace::put(window->editor(), start.place->line, start.place->column);
    });
    QObject::connect(splash, &frmSplash::mainWindowShown, &app, [&](frmMain *window) {
        mainWindow.reset(window);
        QObject::connect(window, &frmMain::programEnded, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
    });
    // Ended from outside: the closing sequence without questions, unsaved
    // edits kept for the next start.
    EndSignals endSignals;
    QObject::connect(&endSignals, &EndSignals::endRequested, &app, [&] {
        if (mainWindow)
            mainWindow->endWithoutQuestions();
        else
            QCoreApplication::quit();
    });
    splash->start();
    const int code = app.exec();
    mainWindow.reset();
    return code;
}
