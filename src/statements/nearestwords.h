#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The "did you mean" of the checks: the known words fewest edits away from
// a word the author wrote, and the sentence that offers them.
namespace NearestWords {

// Farther than this, a word is no misspelling of another.
constexpr int MaxEdits = 2;

// The candidates that are the fewest edits (insertions, deletions,
// substitutions), and at most maxEdits, away from word, in the candidates'
// order; several when they are equally near, none when all are farther.
QStringList nearestOf(QStringView word, const QStringList &candidates, int maxEdits = MaxEdits);

// "もしかして…ですか？" naming the nearest words; empty when there are none.
QString suggestion(const QStringList &nearest);

}  // namespace NearestWords
