#pragma once

#include "widgets/placetwips.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <array>
#include <functional>
#include <type_traits>

// Pieces every statement dialog is built from, so that each window's code
// reads like its control table.

class QFrame;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollBar;

namespace DialogParts {

// A fixed dialog: a title bar, no system menu, no close, minimise or
// maximise button. Qt turns this into window-manager hints that allow moving
// alone (_MOTIF_WM_HINTS); the fixed size tells the manager that the window
// cannot be resized or maximised.
constexpr Qt::WindowFlags Flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
// The same as a tool window, a utility window to the window manager.
constexpr Qt::WindowFlags ToolFlags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Some window managers keep their minimise button whatever the hints say
// (openbox does, on purpose), and minimise the owner along with the fixed
// window; without a task bar nothing would bring either back. A fixed
// window that is minimised all the same comes straight back, with its owner.
void comeBackWhenMinimised(QWidget *window);

// The name a screen reader says for a control without a caption of its
// own: its tip, up to a remark in brackets.
QString nameFromTip(const QString &toolTip);

template <class W>
W *named(W *w, const QString &name, const QString &toolTip = {})
{
    w->setObjectName(name);
    if (!toolTip.isEmpty()) {
        w->setToolTip(toolTip);
        if constexpr (!std::is_base_of_v<QAbstractButton, W> && !std::is_base_of_v<QLabel, W>
                      && !std::is_base_of_v<QGroupBox, W>)
            w->setAccessibleName(nameFromTip(toolTip));
    }
    return w;
}

// Named and placed in twips.
template <class W>
W *placed(W *w, const QString &name, int left, int top, int width, int height, const QString &toolTip = {})
{
    placeTwips(w, left, top, width, height);
    return named(w, name, toolTip);
}

// The places were measured with narrower fonts than the Japanese ones here:
// a control whose caption would be cut grows to the right, keeping its place.
void widenToFit(QWidget *w);

// A list always holds a choice: Ctrl+click would otherwise clear the only
// selected entry and leave nothing to compose from.
void keepOneSelected(QListWidget *list);

// The width a list needs to show its longest entry whole, in its own font,
// beside its vertical scroll bar.
int widthForEntries(const QListWidget *list);

// Each entry shows its full text as its tooltip as well.
void tipEachEntry(QListWidget *list);

// Rows of one height that fill the list's height, so that the last row in
// view is never cut: the rows grow by what the list's height leaves over
// beyond a whole number of rows of its font, and the list gives up the few
// pixels that would still remain.
void showWholeRows(QListWidget *list);

// A list's Click rule: it runs for the chosen entry whenever the choice
// changes (a click, the arrow keys, code choosing an entry) and again on
// every click on the entry already chosen, but not when the keyboard focus
// merely enters the list.
void onChoose(QListWidget *list, const std::function<void(const QListWidgetItem *)> &rule);

// An etched rule: a dark line of 15 twips with a white one below it, from
// left to right at top. Returns the two lines.
std::array<QFrame *, 2> etchedRule(QWidget *parent, const QString &name, int left, int right, int top);

// Centre a dialog's frame, as the window manager will draw it, on the
// screen or on its owner's frame. The dialog's own frame is not known before
// it is shown; a shown window's frame stands in for it.
void centreOnScreen(QWidget *dialog, const QWidget *owner);
void centreOnOwner(QWidget *dialog, const QWidget *owner);

// The pair Command1(0) "挿入(&I)" (default, Enter) and Command1(1)
// "キャンセル(&C)" (Esc, closes), 1245 x 405 twips each.
std::array<QPushButton *, 2> insertAndCancel(QDialog *dialog, int insertLeft, int cancelLeft, int top);

// A horizontal bar for a value in twips, with keys that move the thumb the
// way the arrow key points.
QScrollBar *valueBar(QWidget *parent, int minimum, int maximum, int value, int smallStep, int largeStep);

}  // namespace DialogParts
