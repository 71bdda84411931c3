#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Gives the keyboard back to a window once the last of the program's modal
// dialogs has closed, whichever way and wherever the chain of dialogs was
// started. A window manager hands the activation to the closing dialog's
// owner; in a chain that owner may have closed first (the wizard is owned by
// the method dialog, closed right after it), and then no window is active
// and typed keys go nowhere.
class FocusAfterDialogs : public QObject
{
public:
    // window is activated and focus takes the keyboard; this object lives
    // as long as window.
    FocusAfterDialogs(QWidget *window, QWidget *focus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void returnIfChainEnded();

    QWidget *m_window;
    QPointer<QWidget> m_focus;
    bool m_pending = false;
};
