#include "checkedstatement.h"

#include "statements/fullwidthslips.h"
#include "statements/statementreading.h"

// Reading the statements around a line for its checks: where each starts,
// and which blanks at its end are the author's slip rather than text.
namespace StatementChecks {

Statement statementOf(const QString &line)
{
    const int offset = statementStart(line);
    Statement s{offset, line.mid(offset)};
    // A textin statement's blanks are text (a format group's opening ends
    // in one); a comment's are its own.
    if (s.isTextin() || s.isComment())
        return s;
    while (!s.text.isEmpty() && StatementReading::isBlank(s.text.back())) {
        s.text.chop(1);
        ++s.trailing;
    }
    return s;
}

Neighbourhood neighbourhood(const DocumentLines &lines, qsizetype line)
{
    Neighbourhood n;
    for (int r = -Reach; r <= Reach; ++r) {
        const qsizetype other = line + r;
        if (other < 0 || other >= lines.count())
            continue;
        n.exists[Reach + r] = true;
        // Read as meant: a slip is marked on its own line, and does not
        // also break the lines around it.
        n.at[Reach + r] = statementOf(FullWidthSlips::read(lines.text(other)).text);
    }
    return n;
}

}  // namespace StatementChecks
