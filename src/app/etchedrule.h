#pragma once

class QWidget;

// The engraved line that sets parts of a window apart: a dark line with a
// white one below it.
namespace EtchedRule {

// From x left to x right (twips) at y top (twips): dark at top, white at top + 15.
void horizontal(QWidget *parent, int left, int right, int top);

}  // namespace EtchedRule
