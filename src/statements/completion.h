#pragma once

#include "statements/textintables.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// What may be written at the caret, from the tables the builders write
// from: statement words at a line's start, the targets after "edit=", the
// kinds after "dialog=", control words after a backslash in textin markup,
// colour, font and size numbers after their words, and context IDs in a
// link's hidden group. The editor's list and other tools ask the same.
namespace Completion {

struct Item
{
    QString text;    // what accepting it writes in place of what was typed
    QString detail;  // what it means, in the author's words
    std::optional<Textin::Rgb> swatch;  // a colour's own colour
    friend bool operator==(const Item &, const Item &) = default;
};

struct Offer
{
    int start = 0;     // the column where the typed word starts; it runs to the caret
    QList<Item> items;
    bool wantsContextIds = false;  // a link's target: the context IDs were asked for

    bool isEmpty() const { return items.isEmpty(); }
};

// What may be written at column of line. contextIds: the IDs the document
// and its folder's files name, offered in a link's hidden group.
Offer at(QStringView line, int column, const QStringList &contextIds = {});

// Whether the caret stands in a link's hidden group, where context IDs
// would be offered (so that gathering them is asked for only there).
bool wantsContextIds(QStringView line, int column);

// The context IDs a line's links name: "{\v IDH_X}", "JumpID(IDH_X)",
// "PopupID(IDH_X)".
void contextIdsOf(QStringView line, QSet<QString> &ids);

}  // namespace Completion
