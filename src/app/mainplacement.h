#pragma once

#include "documents/settingsfile.h"

#include <QRect>

// Where the main window stands: its design place, the first start, the
// place kept in BRVN.ini and the default-placement command. Sizes are the
// client area's, in twips in the settings file.

class QWidget;

namespace MainPlacement {

QRect designGeometry();
// Centred by the design size, then given the first-start size.
void placeAtFirstStart(QWidget *window);
// The saved placement and the maximised state; a placement whose title strip
// lies on no screen gives the first-start placement instead.
void restore(QWidget *window, const Settings &settings);
// The window state and the normal placement, into the settings.
void store(const QWidget *window, Settings &settings);
// Centred by the current size, then given the default size; a maximised
// window is brought back to normal first.
void placeAtDefault(QWidget *window);

}  // namespace MainPlacement
