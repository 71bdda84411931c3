#pragma once

#include <QStringList>

// What makes the program Japanese on this desktop: the fonts that stand in
// for the stored Windows names, Qt's own texts and the forms' font.

class QApplication;

// The stored Windows font names ("ＭＳ ゴシック", ...) stay names; at start-up
// they are mapped to the Japanese fonts installed here.
void installFontSubstitutions();
// The Windows names mapped so, in the order a font list shows them.
QStringList mappedFontNames();

// Qt's own texts (message-box buttons, file dialogs, the editor's context
// menu) in Japanese.
void installJapaneseTranslation(QApplication &app);

// The forms' font: ＭＳ Ｐゴシック 9 pt, as the windows were laid out for.
void applyJapaneseUiFont();
