#pragma once

#include "documents/lineproblem.h"

#include <QList>
#include <QString>
#include <algorithm>

// How the checks of one line hand in its problems: one at a time, or a kind
// of problem gathered into runs, so that a line of thousands of them costs
// a few marks.
namespace StatementChecks {

using Severity = LineProblem::Severity;

// The problems of one line, in the order of their columns once taken.
class Report
{
public:
    explicit Report(qsizetype line) : m_line(line) {}

    void add(Severity severity, int start, int length, const QString &message, const QString &kind = {},
             const QList<TextFix> &fixes = {})
    {
        m_problems.append({m_line, start, std::max(length, 1), severity, message, kind, fixes});
    }
    QList<LineProblem> take()
    {
        std::stable_sort(m_problems.begin(), m_problems.end(),
                         [](const LineProblem &a, const LineProblem &b) { return a.start < b.start; });
        return std::move(m_problems);
    }

private:
    qsizetype m_line;
    QList<LineProblem> m_problems;
};

// Places of one kind of problem in a line: each found where it starts, how
// many characters it covers and how many problems it stands for.
struct Span
{
    int start = 0;
    int length = 1;
    int count = 1;

    int end() const { return start + length; }
};

// A line may hold thousands of problems of one kind (a line of braces, of
// bytes that were not text): the marks stay few and their cost stays that of
// the line. Spans that touch are one run; the first runs are marked one by
// one, and the rest as one span from the first of them to the end of the
// last, with their number in its message.
constexpr int RunsMarkedApart = 3;

class Runs
{
public:
    // Spans are added in the order of their columns.
    void add(int start, int length = 1)
    {
        if (!m_runs.isEmpty() && m_runs.last().end() == start && m_runs.size() <= RunsMarkedApart) {
            m_runs.last().length += length;
            ++m_runs.last().count;
            return;
        }
        if (m_runs.size() <= RunsMarkedApart) {
            m_runs.append({start, length, 1});
            return;
        }
        // The span of the rest.
        Span &rest = m_runs.last();
        rest.length = start + length - rest.start;
        ++rest.count;
    }
    bool isEmpty() const { return m_runs.isEmpty(); }
    const QList<Span> &spans() const { return m_runs; }

    // One problem per run; its message from the number of problems it holds.
    // offset: the column where the spans' places are counted from.
    template<typename Message>
    void report(Report &report, Severity severity, int offset, const QString &kind, Message message) const
    {
        for (const Span &s : m_runs)
            report.add(severity, offset + s.start, s.length, message(s), kind);
    }
    // The same, each run with the fixes fixes(span) gives it.
    template<typename Message, typename Fixes>
    void report(Report &report, Severity severity, int offset, const QString &kind, Message message,
                Fixes fixes) const
    {
        for (const Span &s : m_runs)
            report.add(severity, offset + s.start, s.length, message(s), kind, fixes(s));
    }

private:
    QList<Span> m_runs;
};

}  // namespace StatementChecks
