#pragma once

#include "widgets/twips.h"

#include <QWidget>

// Places a control as its window's control table states it, in twips.
inline void placeTwips(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(Twips::rect(left, top, width, height));
}
