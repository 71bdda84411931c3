#pragma once

#include "statements/textinrendering.h"

#include <QString>
#include <QStringList>

// Writing what a textin statement shows as Qt rich text, for the editor's
// tooltip and the preview window.
namespace TextinRender {

// Colours as #rrggbb, sizes in points, indents in pixels (15 twips to the
// pixel, as everywhere in the program).
QString toHtml(const Rendering &rendering);

// The markup of the statements that make up one preview entry or tooltip:
// a single textin line, or the three lines of a group. A look longer than
// about ShownCharacters characters shows its beginning, ended by "…".
constexpr qsizetype ShownCharacters = 3000;
QString htmlOfStatement(const QStringList &lines);

}  // namespace TextinRender
