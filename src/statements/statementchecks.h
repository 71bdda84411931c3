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

// The kinds of problem, as LineProblem::kind names them.
namespace Kinds {
inline const QString FullWidth = QStringLiteral("full-width");
inline const QString KeptBytes = QStringLiteral("kept-bytes");
inline const QString Unsavable = QStringLiteral("unsavable");
inline const QString UnknownStatement = QStringLiteral("unknown-statement");
inline const QString LeadingBlank = QStringLiteral("leading-blank");
inline const QString TrailingBlank = QStringLiteral("trailing-blank");
inline const QString MenubmpNumber = QStringLiteral("menubmp-number");
inline const QString WordNumber = QStringLiteral("word-number");
inline const QString EditTarget = QStringLiteral("edit-target");
inline const QString DialogKind = QStringLiteral("dialog-kind");
inline const QString CommandShell = QStringLiteral("command-without-shell");
inline const QString ShellForm = QStringLiteral("shell-form");
inline const QString ShellPlace = QStringLiteral("shell-place");
inline const QString AddBlock = QStringLiteral("add-without-dialog");
inline const QString DialogData = QStringLiteral("dialog-without-data");
inline const QString DataPlace = QStringLiteral("data-without-dialog");
inline const QString ComboAdd = QStringLiteral("combo-without-add");
inline const QString TextinEmpty = QStringLiteral("textin-empty");
inline const QString GroupOpening = QStringLiteral("group-without-opening");
inline const QString TrailingBackslash = QStringLiteral("trailing-backslash");
inline const QString StrayBrace = QStringLiteral("stray-brace");
inline const QString OpenBrace = QStringLiteral("open-brace");
inline const QString ControlWord = QStringLiteral("control-word");
inline const QString ColourNumber = QStringLiteral("colour-number");
inline const QString FontNumber = QStringLiteral("font-number");
inline const QString MissingNumber = QStringLiteral("missing-number");
inline const QString StatementAfterGroup = QStringLiteral("statement-after-group");
inline const QString ParagraphGroup = QStringLiteral("paragraph-group");
inline const QString FormatGroup = QStringLiteral("format-group");
inline const QString LinkTarget = QStringLiteral("link-without-target");
inline const QString Placeholder = QStringLiteral("placeholder");
}  // namespace Kinds

// A line's problems depend on the line itself and on the lines at most this
// far above and below it (the three-line groups, the dialog block's tail,
// the shell line after "edit=command"), so an edit changes the problems of
// the changed lines and of this many lines around them only.
constexpr int Reach = 2;

// The problems of one line, in the order of their columns.
QList<LineProblem> checkLine(const DocumentLines &lines, qsizetype line);

// Whether a line may hold a problem of the kind: false only when it
// certainly holds none (a line without "dialog=" has no dialog kind to fix),
// so that going through a whole document for one kind checks few lines.
bool mayHave(const QString &kind, QStringView line);

// How a problem's severity is named: エラー, 警告, 注意.
QString severityWord(LineProblem::Severity severity);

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
