#pragma once

#include "app/frmNewShortCut.h"

#include <QDialog>
#include <array>
#include <optional>

// The choice between a blank page and the wizard when a new shortcut is
// begun. The wizard runs from here, owned by this dialog, which stays open
// under it; the document's owner writes what either way gives.

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class frmFileNew : public QDialog
{
    Q_OBJECT
public:
    enum class Choice { BlankPage, Wizard };
    struct Result {
        Choice choice = Choice::BlankPage;
        // What the wizard composed; none when it was cancelled.
        std::optional<frmNewShortCut::Result> wizard;
    };

    explicit frmFileNew(QWidget *owner);

    // The way chosen with OK; none when the dialog was cancelled.
    const std::optional<Result> &result() const { return m_result; }

    QLabel *Label1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    std::array<QPushButton *, 2> Command1{};

private:
    void ok();

    std::optional<Result> m_result;
};
