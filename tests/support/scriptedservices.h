#pragma once

#include "platform/services.h"

#include <QHash>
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
    QList<QStringList> choicesShown;  // the buttons of each choose(), after its text in shown
    QQueue<int> choiceAnswers;        // empty queue: closed, the escape button

    Answer message(const QString &text, const QString &title, Icon icon, Buttons buttons) override;
    int choose(const QString &text, const QString &title, Icon icon, const QStringList &buttons,
               int defaultButton, int escapeButton) override;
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

// Fixed machine figures; a volume listed in unreadable cannot be read.
class ScriptedSystemInfo : public SystemInfo
{
public:
    QString meminfo, status, mountinfo;
    QStringList removable;
    QHash<QString, VolumeSpace> spaces;
    QHash<QString, QString> keys;      // "key|value" -> text
    QStringList installed;             // programs found on PATH
    QStringList looked;                // every key and program asked for, in order

    QString memoryStatus() override { return meminfo; }
    QString processStatus() override { return status; }
    QString mounts() override { return mountinfo; }
    QStringList removableDevices() override { return removable; }
    std::optional<VolumeSpace> space(const QString &mountPoint, QString *reason) override
    {
        if (!spaces.contains(mountPoint)) {
            *reason = QStringLiteral("デバイスの準備ができていません");
            return std::nullopt;
        }
        return spaces.value(mountPoint);
    }
    std::optional<QString> keyValue(const QString &key, const QString &value) override
    {
        looked << key + QLatin1Char('|') + value;
        const auto it = keys.constFind(key + QLatin1Char('|') + value);
        return it == keys.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    QString findProgram(const QString &name) override
    {
        looked << name;
        return installed.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
    }
};

// The chooser, the new-shortcut question and the wizard: what each was
// shown, and answers from queues (empty queue: cancelled).
class ScriptedDocumentDialogs : public DocumentDialogs
{
public:
    QList<QStringList> choosersShown;
    QQueue<std::optional<QString>> chooserAnswers;
    int newWaysShown = 0;
    QQueue<std::optional<NewWay>> newWayAnswers;
    int wizardsShown = 0;
    QQueue<std::optional<Composed>> wizardAnswers;

    std::optional<QString> choosePath(const QStringList &candidates) override
    {
        choosersShown << candidates;
        return chooserAnswers.isEmpty() ? std::nullopt : chooserAnswers.dequeue();
    }
    std::optional<NewWay> newWay() override
    {
        ++newWaysShown;
        return newWayAnswers.isEmpty() ? std::nullopt : newWayAnswers.dequeue();
    }
    std::optional<Composed> wizard() override
    {
        ++wizardsShown;
        return wizardAnswers.isEmpty() ? std::nullopt : wizardAnswers.dequeue();
    }
};

// The pointers shown, in their order, and those still shown.
class ScriptedHourglass : public Hourglass
{
public:
    QList<Pointer> shown;
    QList<Pointer> stack;
    void push(Pointer pointer) override
    {
        shown << pointer;
        stack << pointer;
    }
    void pop() override { stack.removeLast(); }
};

// One set of scripted services with a temporary program folder of its own.
struct ScriptedServices {
    ScriptedPrompter prompter;
    ScriptedFileDialogs fileDialogs;
    ScriptedLauncher launcher;
    ScriptedSystemInfo systemInfo;
    QTemporaryDir folder;

    Services services()
    {
        Services s;
        s.prompter = &prompter;
        s.fileDialogs = &fileDialogs;
        s.launcher = &launcher;
        s.systemInfo = &systemInfo;
        s.programDir = folder.path();
        s.dataDir = folder.path();
        s.recoveryDir = FilePath::fromName(folder.filePath(QStringLiteral("recovery")));
        s.markDir = FilePath::fromName(folder.filePath(QStringLiteral("marks")));
        return s;
    }
    QString path(const QString &name) const { return folder.filePath(name); }
};

// File helpers for tests that compare bytes.
QByteArray readBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);
