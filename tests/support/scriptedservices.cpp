/*
 * Gives the prompt and file-dialog services scripted answers for tests: each call records what
 * would have been shown, then takes the next queued answer, or a fixed reply once that queue is
 * empty. readBytes and writeBytes read and write a whole file, for preparing and checking files on
 * disk.
 */
#include "scriptedservices.h"

#include <QFile>

Prompter::Answer ScriptedPrompter::message(const QString &text, const QString &title, Icon icon,
                                           Buttons buttons)
{
    shown.append({text, title, icon, buttons});
    if (!answers.isEmpty())
        return answers.dequeue();
    // With no scripted answer, an Ok-only message returns Ok and any other button set returns
    // Cancel.
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

int ScriptedPrompter::choose(const QString &text, const QString &title, Icon icon, const QStringList &buttons,
                             int, int escapeButton)
{
    shown.append({text, title, icon, Buttons::Ok});
    choicesShown.append(buttons);
    // With no scripted choice, the escape button's index is returned.
    return choiceAnswers.isEmpty() ? escapeButton : choiceAnswers.dequeue();
}

QString ScriptedPrompter::input(const QString &prompt, const QString &title, const QString &)
{
    inputsShown.append({prompt, title});
    // An empty queue answers like a cancelled dialog: an empty string here, no path in the file
    // dialogs.
    return inputAnswers.isEmpty() ? QString() : inputAnswers.dequeue();
}

std::optional<QString> ScriptedFileDialogs::open(const FileDialogRequest &request)
{
    opened.append(request);
    return openAnswers.isEmpty() ? std::nullopt : openAnswers.dequeue();
}

std::optional<QString> ScriptedFileDialogs::saveAs(const FileDialogRequest &request)
{
    saved.append(request);
    return saveAnswers.isEmpty() ? std::nullopt : saveAnswers.dequeue();
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // If the file cannot be opened, nothing is written and nothing is reported.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}
