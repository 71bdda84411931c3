#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// How paths reach the program besides the open dialog: the command line and
// files dropped onto the editor. Both are cut into candidate paths and
// tested for the shortcut file's extension here.
namespace CommandLine {

// The program's arguments as the system hands them over, from the second
// on: each one's bytes are taken as the file system's name (see
// Utf8::fileName), so a path that is not UTF-8 still names its file.
QStringList arguments(int argc, const char *const *argv);

// What the program prints and ends with, without a window, when it is asked
// for its usage (--help or -h) or its version (--version or -v) as its only
// argument; nothing for every other command line, which names files.
std::optional<QString> answerWithoutWindow(const QStringList &arguments);

// The one command-line text the program works with: the arguments as the
// system hands them over (after the toolkit has taken its own options),
// joined with single spaces.
QString join(const QStringList &arguments);

// The candidate paths of a command-line text, cut at every " / " and kept
// exactly as written: no trimming, no removal of quotes. The empty text
// names no path; a text ending in " / " ends in an empty piece.
QStringList split(const QString &text);

// The characters the extension test looks at: the last three, or the whole
// path when it is shorter.
QString testedExtension(const QString &path);

// Whether a path ends in exactly "exs", letter case counting. There is no
// dot to find: "aexs" passes, "a.EXS" does not.
bool hasShortcutExtension(const QString &path);

}  // namespace CommandLine
