#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace Statements {

// The block of the Dialog builder, lines joined by CR LF and no break after
// the last. The combo-box form lists one "add=" line per entry in list
// order; the text-box form begins with a line break and lists none.
QString dialogBlock(bool comboBox, const QStringList &entries);

// The insertion targets in their fixed order: title, topic, keyword,
// akeyword, bkeyword.
constexpr int TargetCount = 5;
const std::array<QString, TargetCount> &insertionTargets();

// The keystrokes that put one chosen target on a new line each, at the
// caret, in the fixed order.
QString insertionTargetKeys(const std::array<bool, TargetCount> &chosen);

}  // namespace Statements
