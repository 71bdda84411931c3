#pragma once

#include "documents/columns.h"

#include <QString>
#include <QStringList>

class QTextStream;

// The statement checks over files, without a window: each file is read as
// the editor reads it (code page 932, bytes that are no text kept) and its
// problems are written one a line in the form compilers use,
//   path:line:column: エラー|警告|注意: message
// followed by a last line with the counts. A folder stands for its ".exs"
// files, those of its subfolders included (".EXS" as well as ".exs"). A
// file another editor wrote in UTF-8 is read as UTF-8, with a note saying so.
namespace FileChecks {

enum ExitStatus {
    NoErrors = 0,    // warnings and notes allowed
    Errors = 1,      // some file has an error
    Unreadable = 2,  // some file could not be read (or nothing was named)
};

struct Totals
{
    int files = 0;
    int errors = 0;
    int warnings = 0;
    int notes = 0;
    int unreadable = 0;
};

// What a file that another editor wrote in UTF-8 is told: it is read as the
// editor reads it when the author says yes.
inline const QString Utf8Note =
    QStringLiteral("このファイルはUTF-8として読みました（エディタで開くときも、UTF-8として読むかどうかを尋ねます）。"
                   "保存するとシフトJISで書かれます。");

// Checks the files and folders named and writes the report, its columns in
// the unit asked for; gives back the exit status, and the counts when asked.
int run(const QStringList &paths, QTextStream &out, Totals *totals = nullptr,
        Columns::Unit unit = Columns::Unit::Display);

// The arguments after --check: the paths, and "--column-unit=display" or
// "--column-unit=byte" anywhere among them (display when not given); error
// says what is wrong with an argument of that name that names no unit.
struct Arguments
{
    QStringList paths;
    Columns::Unit unit = Columns::Unit::Display;
    QString error;
};
Arguments parseArguments(const QStringList &arguments);

// The files a path stands for, in name order: itself, or a folder's ".exs"
// files found through its subfolders (symbolic links to folders not followed).
QStringList filesOf(const QString &path);

}  // namespace FileChecks
