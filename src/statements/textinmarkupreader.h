#pragma once

#include "statements/textinrendering.h"

#include <QString>
#include <QStringView>

// Reading textin markup into paragraphs of formatted runs, as the help
// reads the markup the builders write; markup it does not know is skipped.
namespace TextinRender {

// The shown text of a group's seltext line.
inline const QString StandInText = QStringLiteral("（選択した文字列）");

// The markup of one statement, after "textin=".
Rendering read(QStringView markup);
// A three-line group: the opening markup, the stand-in for the selected
// text, the closing markup.
Rendering readGroup(QStringView opening, QStringView closing);

}  // namespace TextinRender
