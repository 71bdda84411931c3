#pragma once

#include <QString>

// Typing a keystroke sequence into a widget as the author's keys.

class QWidget;

// Types a keystroke sequence into a widget as if the author typed it: the key
// events are posted, so they are handled after the current handler returns,
// in the order sent, and pass through the widget's own key handling.
namespace KeySender {

// Keys still queued for a widget that has been closed or hidden are dropped.
// What an input method is composing in the editor is committed first.
void type(QWidget *target, const QString &sequence);

}  // namespace KeySender
