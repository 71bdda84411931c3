#pragma once

#include <QString>

// Windows font names that the program stores and shows as names; at start-up
// they are mapped to the installed Japanese fonts.
namespace FontNames {

// The editor's and the status bar's font, and the default in BRVN.ini.
inline const QString Gothic = QStringLiteral("ＭＳ ゴシック");

}  // namespace FontNames
