#pragma once

#include "platform/filepath.h"

#include <QString>
#include <QStringList>
#include <optional>

// The seams through which the program asks the author or reaches outside
// its process. Windows receive them in one Services value; tests pass
// scripted ones.

class Prompter
{
public:
    enum class Icon { None, Critical, Question, Exclamation, Information };
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~Prompter() = default;
    virtual Answer message(const QString &text, const QString &title, Icon icon,
                           Buttons buttons) = 0;
    // A question whose buttons carry captions of their own, left to right:
    // the index of the one pressed; Esc or closing the box counts as the
    // escape button.
    virtual int choose(const QString &text, const QString &title, Icon icon, const QStringList &buttons,
                       int defaultButton, int escapeButton) = 0;
    // The typed text, or the empty text on cancel.
    virtual QString input(const QString &prompt, const QString &title,
                          const QString &defaultText) = 0;
};

struct FileDialogRequest {
    QString title;
    QString filter;        // "description|pattern", as the program states it
    QString initialFolder;
    bool overwritePrompt = false;
    QString fileName;      // put in the name box; empty: the box starts empty
};

class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> open(const FileDialogRequest &request) = 0;
    virtual std::optional<QString> saveAs(const FileDialogRequest &request) = 0;
};

class Launcher
{
public:
    virtual ~Launcher() = default;
    virtual void openHelp(const QString &helpFile) = 0;
    // Starts a program; false when it could not be started.
    virtual bool start(const QString &program, const QStringList &arguments) = 0;
};

// What the About box reports of the machine, as the system states it.
struct VolumeSpace {
    qint64 total = 0;
    qint64 free = 0;
    qint64 available = 0;  // to this user
};

class SystemInfo
{
public:
    virtual ~SystemInfo() = default;
    // The texts of /proc/meminfo, /proc/self/status and /proc/self/mountinfo.
    virtual QString memoryStatus() = 0;
    virtual QString processStatus() = 0;
    virtual QString mounts() = 0;
    // Block devices whose removable flag is set ("sdb", "sr0").
    virtual QStringList removableDevices() = 0;
    // The sizes of the volume mounted there; none, with the system's reason,
    // when it cannot be read.
    virtual std::optional<VolumeSpace> space(const QString &mountPoint, QString *reason) = 0;
    // A registry-style value (GetKeyValue): none where the system has no such
    // store, as here.
    virtual std::optional<QString> keyValue(const QString &key, const QString &value) = 0;
    // The full path of a program found on PATH, or empty.
    virtual QString findProgram(const QString &name) = 0;
};

// The program's own windows that a document operation opens. Each asks
// the author and gives back what was chosen; the owner of the document does
// the rest.
class DocumentDialogs
{
public:
    // What the new-shortcut wizard composed.
    struct Composed {
        QString text;
        bool command = false;
    };
    // The way a new shortcut begins: a blank page, or the wizard (run from
    // the question, which stays open under it; none when it was cancelled).
    struct NewWay {
        bool blankPage = true;
        std::optional<Composed> wizard;
    };

    virtual ~DocumentDialogs() = default;
    // The chooser for several candidate paths: the one to load, none when
    // cancelled.
    virtual std::optional<QString> choosePath(const QStringList &candidates) = 0;
    // The blank page or the wizard: none when cancelled.
    virtual std::optional<NewWay> newWay() = 0;
    // The wizard alone: none when cancelled.
    virtual std::optional<Composed> wizard() = 0;
};

// The pointer over the whole program: the hourglass while a file is read or
// written, the ordinary pointer for a question asked in the middle.
class Hourglass
{
public:
    enum class Pointer { Busy, Question };
    virtual ~Hourglass() = default;
    virtual void push(Pointer pointer) = 0;
    virtual void pop() = 0;

    // For as long as it lives; nothing without an hourglass.
    class Shown
    {
    public:
        Shown(Hourglass *hourglass, Pointer pointer) : m_hourglass(hourglass)
        {
            if (m_hourglass)
                m_hourglass->push(pointer);
        }
        ~Shown()
        {
            if (m_hourglass)
                m_hourglass->pop();
        }
        Shown(const Shown &) = delete;
        Shown &operator=(const Shown &) = delete;

    private:
        Hourglass *m_hourglass;
    };
};

struct Services {
    Prompter *prompter = nullptr;
    FileDialogs *fileDialogs = nullptr;
    Launcher *launcher = nullptr;
    SystemInfo *systemInfo = nullptr;
    DocumentDialogs *documentDialogs = nullptr;  // none: the main window's own
    Hourglass *hourglass = nullptr;              // none: the main window's own
    QString programDir;  // the folder of the executable
    QString helpFile;    // the help's contents page
    QString dataDir;     // where BRVN.ini is kept
    FilePath recoveryDir; // where unsaved work is journalled; none: not kept
    FilePath copyDir;     // where files written in place keep their earlier contents; none: the per-user cache
    FilePath markDir;     // where open files are marked for other running copies; none: not marked
};
