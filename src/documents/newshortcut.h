#pragma once

#include "documents/insertiontargets.h"

#include <QString>

// The first lines of a new shortcut as the wizard writes them.
namespace NewShortcut {

inline const QString DefaultAuthor = QStringLiteral("Brisvaneユーザー");

struct Choices {
    QString author = DefaultAuthor;
    InsertionTargets::Chosen targets{};
    bool command = false;
};

// The author line, then one line for each chosen target in their fixed
// order, then for a command shortcut "edit=command" and an empty shell line;
// lines joined by CR LF, no line break at the end.
QString text(const Choices &choices);

}  // namespace NewShortcut
