#pragma once

#include "platform/services.h"

// The chooser, the new-shortcut question and the wizard as the program's
// windows, owned by the main window.

class QWidget;

class WindowDialogs : public DocumentDialogs
{
public:
    explicit WindowDialogs(QWidget *owner) : m_owner(owner) {}

    std::optional<QString> choosePath(const QStringList &candidates) override;
    std::optional<NewWay> newWay() override;
    std::optional<Composed> wizard() override;

private:
    QWidget *m_owner;
};
