#include "problemfixes.h"

#include "statements/statementchecks.h"

#include <algorithm>

// Fixes made on lines, and the fixes of one kind gathered over a document.
namespace ProblemFixes {

QString applied(const QString &line, const TextFix &fix)
{
    QString out = line;
    out.replace(fix.start, fix.length, fix.text);
    return out;
}

QList<LineFix> fixesOfKind(const DocumentLines &lines, const Checker &check, const QString &kind)
{
    QList<LineFix> out;
    QList<TextFix> line;
    const qsizetype count = lines.count();
    for (qsizetype l = 0; l < count; ++l) {
        // Every kind is marked on the line that holds its word.
        if (!StatementChecks::mayHave(kind, lines.text(l)))
            continue;
        line.clear();
        for (const LineProblem &p : check(l))
            if (p.kind == kind && !p.fixes.isEmpty() && !line.contains(p.fixes.first()))
                line << p.fixes.first();
        std::stable_sort(line.begin(), line.end(), [](const TextFix &a, const TextFix &b) { return a.start < b.start; });
        // Left to right, each clear of the one before it; then made right to left.
        QList<TextFix> kept;
        for (const TextFix &f : line)
            if (kept.isEmpty() || f.start >= kept.last().end() + (kept.last().length == 0 && f.length == 0 ? 1 : 0))
                kept << f;
        for (auto it = kept.crbegin(); it != kept.crend(); ++it)
            out.append({l, *it});
    }
    return out;
}

QStringList applied(QStringList lines, const QList<LineFix> &fixes)
{
    // From the last line up, so that a fix that adds a line leaves the
    // numbers of those above it as they were.
    QList<LineFix> order = fixes;
    std::stable_sort(order.begin(), order.end(), [](const LineFix &a, const LineFix &b) {
        return a.line != b.line ? a.line > b.line : a.fix.start > b.fix.start;
    });
    for (const LineFix &f : order) {
        const QStringList made = applied(lines[f.line], f.fix).split(QLatin1Char('\n'));
        lines.replace(f.line, made.first());
        for (qsizetype i = 1; i < made.size(); ++i)
            lines.insert(f.line + i, made[i]);
    }
    return lines;
}

}  // namespace ProblemFixes
