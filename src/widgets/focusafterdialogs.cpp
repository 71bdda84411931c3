// Every modal window's hiding watched; once no dialog follows it, the
// window is activated and its control takes the keys.
#include "focusafterdialogs.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

FocusAfterDialogs::FocusAfterDialogs(QWidget *window, QWidget *focus)
    : QObject(window), m_window(window), m_focus(focus)
{
    qApp->installEventFilter(this);
}

bool FocusAfterDialogs::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && !m_pending && watched->isWidgetType()) {
        const auto *w = static_cast<QWidget *>(watched);
        if (w->isWindow() && w->isModal()) {
            // Once the events that follow the closing have run: the next
            // dialog of a chain is shown by then and is the active modal one.
            m_pending = true;
            QTimer::singleShot(0, this, &FocusAfterDialogs::returnIfChainEnded);
        }
    }
    return QObject::eventFilter(watched, event);
}

void FocusAfterDialogs::returnIfChainEnded()
{
    m_pending = false;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget() || !m_window->isVisible()
        || m_window->isMinimized())
        return;
    m_window->activateWindow();
    if (m_focus)
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
}
