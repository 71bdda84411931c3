#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// A change that puts a problem right: the characters start..start+length of
// the problem's line replaced by text (which may hold a line break), offered
// under its title and made only when the author asks.
struct TextFix
{
    int start = 0;   // UTF-16 index in the line
    int length = 0;  // characters replaced; 0 inserts
    QString text;
    QString title;   // what the fix does, as a menu shows it: 「\fsに直す」

    int end() const { return start + length; }
    friend bool operator==(const TextFix &, const TextFix &) = default;
};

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
    // Which check found it, the same for every problem of its kind: fixing
    // all of a kind, and other tools' codes, go by it.
    QString kind;
    QList<TextFix> fixes;  // the first is the one a key makes

    int end() const { return start + length; }
    friend bool operator==(const LineProblem &, const LineProblem &) = default;
};
