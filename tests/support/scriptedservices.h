#pragma once

#include "platform/services.h"

#include <QList>
#include <QQueue>
#include <QTemporaryDir>

// Scripted seams for widget tests: every question and dialog is recorded,
// and answers are taken from queues the test fills beforehand.

class ScriptedPrompter : public Prompter
{
public:
    struct Shown {
        QString text, title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
    };
    QList<Shown> shown;
    QQueue<Answer> answers;          // empty queue: Ok / Cancel
    QList<QPair<QString, QString>> inputsShown;  // prompt, title
    QQueue<QString> inputAnswers;    // empty queue: cancel

    Answer message(const QString &text, const QString &title, Icon icon, Buttons buttons) override;
    QString input(const QString &prompt, const QString &title, const QString &defaultText) override;
};

class ScriptedFileDialogs : public FileDialogs
{
public:
    QList<FileDialogRequest> opened, saved;
    QQueue<std::optional<QString>> openAnswers, saveAnswers;  // empty queue: cancelled

    std::optional<QString> open(const FileDialogRequest &request) override;
    std::optional<QString> saveAs(const FileDialogRequest &request) override;
};

class ScriptedLauncher : public Launcher
{
public:
    QStringList helpFiles;
    QList<QStringList> started;  // program first
    void openHelp(const QString &helpFile) override { helpFiles << helpFile; }
    bool start(const QString &program, const QStringList &arguments) override
    {
        started << (QStringList{program} + arguments);
        return true;
    }
};

// One set of scripted services with a temporary program folder of its own.
struct ScriptedServices {
    ScriptedPrompter prompter;
    ScriptedFileDialogs fileDialogs;
    ScriptedLauncher launcher;
    QTemporaryDir folder;

    Services services()
    {
        Services s;
        s.prompter = &prompter;
        s.fileDialogs = &fileDialogs;
        s.launcher = &launcher;
        s.programDir = folder.path();
        s.dataDir = folder.path();
        return s;
    }
    QString path(const QString &name) const { return folder.filePath(name); }
};

// File helpers for tests that compare bytes.
QByteArray readBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);
