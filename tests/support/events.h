#pragma once

#include <QCoreApplication>

// Lets posted work run: typed keys, a queued paste, a dialog's deferred
// close. Several rounds, since handling one event can post the next.
inline void flush()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}
