#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

// The choice between a blank page and the wizard when a new shortcut is
// begun. The wizard runs from here, owned by this dialog, which stays open
// under it; the main window writes what either way gives.
class frmFileNew : public QDialog
{
    Q_OBJECT
public:
    enum class Choice { Cancelled, BlankPage, Wizard };

    // runWizard shows the wizard modally, owned by the widget it is given.
    frmFileNew(QWidget *owner, std::function<void(QWidget *)> runWizard);

    Choice choice() const { return m_choice; }

    QLabel *Label1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    std::array<QPushButton *, 2> Command1{};

private:
    void ok();

    std::function<void(QWidget *)> m_runWizard;
    Choice m_choice = Choice::Cancelled;
};
