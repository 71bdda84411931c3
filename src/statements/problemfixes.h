#pragma once

#include "documents/documentlines.h"
#include "documents/lineproblem.h"

#include <QList>
#include <QString>
#include <functional>

// Putting problems right: a fix made on a line, and every problem of one
// kind in a document put right at once. Nothing is fixed unasked.
namespace ProblemFixes {

// The line with the fix made (its text may hold a line break).
QString applied(const QString &line, const TextFix &fix);

struct LineFix
{
    qsizetype line = 0;
    TextFix fix;
    friend bool operator==(const LineFix &, const LineFix &) = default;
};

using Checker = std::function<QList<LineProblem>(qsizetype line)>;

// The fixes that put every problem of the kind right: the first fix of each
// such problem, a fix the line's problems share made once, a fix that would
// overlap an earlier one of its line left out. In line order, and in each
// line from its end to its start, so that each may be made in turn. Only
// the lines that may hold the kind are checked.
QList<LineFix> fixesOfKind(const DocumentLines &lines, const Checker &check, const QString &kind);

// The document's lines with the fixes made, for the core's tests and tools.
QStringList applied(QStringList lines, const QList<LineFix> &fixes);

}  // namespace ProblemFixes
