#pragma once

#include <QFrame>

class QLabel;
class QToolButton;

// The bar above the editor that says unsaved work is not being kept (and
// that it is kept again): a notice in the window, not a box, so that keys
// typed while it appears go on into the document and cannot dismiss it
// unread. Nothing on it takes the keyboard focus; its × closes it.
class JournalNotice : public QFrame
{
    Q_OBJECT
public:
    explicit JournalNotice(QWidget *parent);

    // Shown with text; a failure stays until closed or kept again.
    void tell(bool notKept, const QString &text);
    QString text() const;

private:
    QLabel *m_text;
    QToolButton *m_close;
};
