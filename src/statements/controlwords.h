#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The control words of textin markup that the editor knows: those its
// builders write, each with what it does in the author's words, and the
// other words of the markup's language an author may write by hand. The
// checks, the full-width reading and completion share this one table.
namespace ControlWords {

struct Word
{
    QString word;     // without its backslash
    QString meaning;  // shown beside it when it is offered
    bool takesNumber = false;
};

// The builders' words, in the order completion offers them.
const QList<Word> &builderWords();
bool isBuilderWord(QStringView word);
// A word of the language that no builder writes.
bool isOtherWord(QStringView word);
bool isKnown(QStringView word);
// Whether the word carries a number ("\fs24", "\li200"): its digits belong to it.
bool takesNumber(QStringView word);

}  // namespace ControlWords
