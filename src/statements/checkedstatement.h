#pragma once

#include "documents/documentlines.h"
#include "documents/vocabulary.h"
#include "statements/statementchecks.h"

#include <QString>
#include <QStringView>
#include <array>

// The statements a line's checks read: the line's own and those within
// the checks' reach above and below it, each read once for all the rules.
namespace StatementChecks {

// A line's statement: where it starts and its text from there.
struct Statement
{
    int offset = 0;
    QString text;     // without blanks at its end, but for a textin statement's
    int trailing = 0;  // the blanks taken off its end

    bool isEmpty() const { return text.isEmpty(); }
    bool isComment() const { return text.startsWith(Vocabulary::CommentPrefix); }
    bool isTextin() const { return text.startsWith(Vocabulary::TextinPrefix); }
    QStringView markup() const { return QStringView(text).mid(Vocabulary::TextinPrefix.size()); }
};

Statement statementOf(const QString &line);

// The statements around a line, read once for all rules.
struct Neighbourhood
{
    std::array<Statement, 2 * Reach + 1> at;  // at[Reach] is the line itself
    std::array<bool, 2 * Reach + 1> exists{};

    const Statement &operator[](int relative) const { return at[Reach + relative]; }
    bool has(int relative) const { return exists[Reach + relative]; }
    bool is(int relative, const QString &statement) const
    {
        return has(relative) && at[Reach + relative].text == statement;
    }
    bool isTextin(int relative) const { return has(relative) && at[Reach + relative].isTextin(); }
};

Neighbourhood neighbourhood(const DocumentLines &lines, qsizetype line);

}  // namespace StatementChecks
