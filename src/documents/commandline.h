#pragma once

#include "platform/filepath.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// How paths reach the program besides the open dialog: the command line and
// files dropped onto the editor. Both are cut into candidate paths and
// tested for the shortcut file's extension here, and a command line that
// asks only for the usage or the version is answered.
namespace CommandLine {

// The program's arguments as the system hands them over, from the second
// on: each one's bytes are taken as the file system's name (see
// Utf8::fileName), so a path that is not UTF-8 still names its file.
QStringList arguments(int argc, const char *const *argv);

// What the program prints and ends with, without a window, when it is asked
// for its usage (--help or -h) or its version (--version or -v) as its only
// argument; nothing for every other command line, which names files.
std::optional<QString> answerWithoutWindow(const QStringList &arguments);

// The files a command line names: the arguments' bytes as the system hands
// them over (after the toolkit has taken its own options, the program's name
// left out) joined with single spaces, then cut at every " / " and kept
// exactly as written: no trimming, no removal of quotes. Each piece is a
// path as the file system names it. No argument, or one empty one, names no
// path; a line ending in " / " ends in an empty piece.
QList<FilePath> files(const QList<QByteArray> &arguments);
QList<FilePath> files(int argc, const char *const *argv);

// Where the caret goes in the file a command line opens: "--line N" and
// optionally "--column C" (both from 1, the column as --check prints it) in
// front of the files. Only this form at the very start is taken; anything
// else, "--line" after a file among it, names files as ever.
struct Place
{
    qsizetype line = 1;
    qsizetype column = 1;
    friend bool operator==(const Place &, const Place &) = default;
};

struct Start
{
    std::optional<Place> place;
    QList<FilePath> files;
};

Start start(const QList<QByteArray> &arguments);
Start start(int argc, const char *const *argv);

// The local files of a drop, from its list of URIs (text/uri-list, one URI a
// line, lines starting with '#' left out) as the desktop hands it over: a
// file URI's path percent-decoded to the file system's bytes, so that a
// name that is not UTF-8 names its file. URIs of other hosts or schemes
// name no local file and are left out.
QList<FilePath> droppedFiles(QByteArrayView uriList);

// The characters the extension test looks at: the last three, or the whole
// path when it is shorter.
QString testedExtension(const QString &path);

// Whether a path ends in exactly "exs", letter case counting. There is no
// dot to find: "aexs" passes, "a.EXS" does not.
bool hasShortcutExtension(const FilePath &path);

}  // namespace CommandLine
