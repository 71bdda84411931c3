#pragma once

#include "services.h"

// The real seams: Qt's message and input boxes, Qt's file dialogs, the
// hourglass, the desktop's viewer for the help file, QProcess for programs
// and the machine's figures from /proc, /sys and statvfs.

class QWidget;

class QtPrompter : public Prompter
{
public:
    Answer message(const QString &text, const QString &title, Icon icon, Buttons buttons) override;
    int choose(const QString &text, const QString &title, Icon icon, const QStringList &buttons,
               int defaultButton, int escapeButton) override;
    QString input(const QString &prompt, const QString &title, const QString &defaultText) override;
};

class QtFileDialogs : public FileDialogs
{
public:
    std::optional<QString> open(const FileDialogRequest &request) override;
    std::optional<QString> saveAs(const FileDialogRequest &request) override;

    // "description|pattern" as Qt's name filter; "*.*" means every file.
    static QString qtFilter(const QString &filter);
};

// The override cursor of the whole application.
class QtHourglass : public Hourglass
{
public:
    void push(Pointer pointer) override;
    void pop() override;
};

class DesktopLauncher : public Launcher
{
public:
    void openHelp(const QString &helpFile) override;
    bool start(const QString &program, const QStringList &arguments) override;
};

// The machine's figures from /proc, /sys and statvfs; no registry here.
class LinuxSystemInfo : public SystemInfo
{
public:
    QString memoryStatus() override;
    QString processStatus() override;
    QString mounts() override;
    QStringList removableDevices() override;
    std::optional<VolumeSpace> space(const QString &mountPoint, QString *reason) override;
    std::optional<QString> keyValue(const QString &key, const QString &value) override;
    QString findProgram(const QString &name) override;
};
