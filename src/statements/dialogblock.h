#pragma once

#include "documents/insertiontargets.h"

#include <QString>
#include <QStringList>

// What the Dialog builder and the insertion-target dialog compose, as
// text for the editor.
namespace Statements {

// The block of the Dialog builder, lines joined by CR LF and no break after
// the last. The combo-box form lists one "add=" line per entry in list
// order; the text-box form begins with a line break and lists none.
QString dialogBlock(bool comboBox, const QStringList &entries);

// The keystrokes that put one chosen target on a new line each, at the
// caret, in the table's order.
QString insertionTargetKeys(const InsertionTargets::Chosen &chosen);

}  // namespace Statements
