#pragma once

#include "documents/insertiontargets.h"

#include <QDialog>
#include <array>
#include <optional>

class Prompter;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The insertion-target dialog: which of the five targets to add. Its "OK"
// tells the author how to place them and closes with the chosen targets,
// which the main window keeps until its own OK or Cancel ends the placing.
class frmEditInsert : public QDialog
{
    Q_OBJECT
public:
    frmEditInsert(QWidget *owner, Prompter *prompter);

    // The targets checked when OK was pressed; none when cancelled.
    const std::optional<InsertionTargets::Chosen> &chosenTargets() const { return m_chosen; }

    QLabel *Label1 = nullptr;
    std::array<QCheckBox *, InsertionTargets::Count> Check1{};
    QPushButton *Command1 = nullptr;  // OK
    QPushButton *Command2 = nullptr;  // cancel
    std::array<QFrame *, 2> Line1{};
    std::array<QFrame *, 2> Line2{};

private:
    void confirm();

    Prompter *m_prompter;
    std::optional<InsertionTargets::Chosen> m_chosen;
};
