#pragma once

#include <QString>
#include <QtGlobal>

// One problem found in a line of the document: which characters, how
// serious, and what to tell the author. The statement checks find them; the
// editor marks them and moves between them. Problems only show: nothing
// refuses a line for them.
struct LineProblem
{
    // Errors: the help tool cannot run the line as meant. Warnings: it may be
    // meant so. Notes: facts about the file, such as bytes kept as read.
    enum class Severity { Error, Warning, Note };

    qsizetype line = 0;  // counted from 0
    int start = 0;       // UTF-16 index of the first character marked
    int length = 1;      // characters marked, at least one
    Severity severity = Severity::Error;
    QString message;

    int end() const { return start + length; }
    friend bool operator==(const LineProblem &, const LineProblem &) = default;
};
