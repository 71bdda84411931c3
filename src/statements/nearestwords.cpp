#include "nearestwords.h"

#include <QList>
#include <algorithm>
#include <cstdlib>

// The "did you mean" of the checks: an edit distance that stops as soon as
// a word is too far, and the suggestion built from the nearest words.

namespace NearestWords {

namespace {

// Insertions, deletions and substitutions between two words; anything past
// MaxEdits counts as MaxEdits + 1.
int editDistance(QStringView a, QStringView b)
{
    if (std::abs(a.size() - b.size()) > MaxEdits)
        return MaxEdits + 1;
    QList<int> row(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        int best = row[0];
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
            best = std::min(best, row[j]);
        }
        if (best > MaxEdits)
            return MaxEdits + 1;
    }
    return std::min(row[b.size()], MaxEdits + 1);
}

}  // namespace

QStringList nearestOf(QStringView word, const QStringList &candidates, int maxEdits)
{
    QStringList nearest;
    int best = maxEdits + 1;
    for (const QString &candidate : candidates) {
        const int d = editDistance(word, candidate);
        if (d < best) {
            best = d;
            nearest.clear();
        }
        if (d == best && d <= maxEdits)
            nearest << candidate;
    }
    return nearest;
}

QString suggestion(const QStringList &nearest)
{
    if (nearest.isEmpty())
        return {};
    if (nearest.size() == 1)
        return QStringLiteral("もしかして%1ですか？").arg(nearest.first());
    return QStringLiteral("もしかして%1のどれかですか？").arg(nearest.join(QStringLiteral("、")));
}

}  // namespace NearestWords
