#pragma once

#include "statements/checkedstatement.h"
#include "statements/linereport.h"

// The checks of a textin statement's markup: its braces (across a
// three-line group too), a trailing backslash, control words no builder
// writes, colour and font numbers outside the builders' tables, a statement
// run on behind its group, incomplete format, indent and line-spacing
// groups, and link targets still to be filled in.
namespace StatementChecks {

// Reports the problems of the textin statement n[0].
void checkTextin(const Neighbourhood &n, Report &report);

}  // namespace StatementChecks
