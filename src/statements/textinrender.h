#pragma once

#include "statements/textinmarkupreader.h"
#include "statements/textinrendering.h"
#include "statements/textinrichtext.h"

// How the help will show a textin statement: the markup that the builders
// write (styles, size, colour and font through the builders' own tables,
// alignment, borders, indents, line spacing, hotspots) read into paragraphs
// of formatted runs, and written as Qt rich text for the editor's tooltip
// and the preview window. Markup it does not know is skipped, never shown.
// One include for the three parts: the values, the reader and the writer.
