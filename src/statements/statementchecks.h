#pragma once

#include "documents/documentlines.h"
#include "documents/lineproblem.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the statements of a document would do wrong when the help tool runs
// them, found line by line. The checks only report: the editor stays free
// text, and nothing here refuses or changes a line.
//
// Comments and empty lines hold no statement; what the save would refuse,
// and bytes kept as read, are reported on every line, comments included,
// since they stop or shape the save whatever the line means.
namespace StatementChecks {

// A line's problems depend on the line itself and on the lines at most this
// far above and below it (the three-line groups, the dialog block's tail,
// the shell line after "edit=command"), so an edit changes the problems of
// the changed lines and of this many lines around them only.
constexpr int Reach = 2;

// The problems of one line, in the order of their columns.
QList<LineProblem> checkLine(const DocumentLines &lines, qsizetype line);

// The problems of every line, line by line.
QList<LineProblem> check(const DocumentLines &lines);
QList<LineProblem> check(const QStringList &lines);

// Where a line's statement starts: behind the blanks (spaces, tabs,
// ideographic spaces) in front of it.
int statementStart(QStringView line);

// The statement forms the builders write ("textin=", "edit=", "shell(",
// "nowpc", ...) that are the fewest edits, and at most two, away from a
// form the author wrote; several when they are equally near.
QStringList nearestForms(const QString &form);

}  // namespace StatementChecks
