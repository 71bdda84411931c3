#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// The statement checks over files, without a window: each file is read as
// the editor reads it (code page 932, bytes that are no text kept) and its
// problems are written one a line in the form compilers use,
//   path:line:column: エラー|警告|注意: message
// followed by a last line with the counts. A folder stands for its ".exs"
// files, those of its subfolders included.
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

// Checks the files and folders named and writes the report; gives back the
// exit status, and the counts when asked.
int run(const QStringList &paths, QTextStream &out, Totals *totals = nullptr);

// The files a path stands for, in name order: itself, or a folder's ".exs"
// files found through its subfolders (symbolic links to folders not followed).
QStringList filesOf(const QString &path);

}  // namespace FileChecks
