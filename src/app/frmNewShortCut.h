#pragma once

#include "documents/newshortcut.h"

#include <QDialog>
#include <array>
#include <optional>

// The new-shortcut wizard: four pages of which the current step's is in
// front, an author name and the insertion targets or a command shortcut.
// "完了(&O)" composes the new document's text and closes; the owner writes it.

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class frmNewShortCut : public QDialog
{
    Q_OBJECT
public:
    explicit frmNewShortCut(QWidget *owner);

    struct Result {
        QString text;
        bool command = false;
    };
    // What "完了(&O)" composed; none when the wizard was cancelled.
    const std::optional<Result> &result() const { return m_result; }

    int step() const { return m_step; }

    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    std::array<QWidget *, 4> Picture1{};
    std::array<QLabel *, 5> Label2{};
    QLineEdit *Text1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    QCheckBox *Check3 = nullptr;
    QCheckBox *Check4 = nullptr;
    QCheckBox *Check5 = nullptr;
    QCheckBox *Check6 = nullptr;

private:
    void buildPages();
    void moveBy(int delta);
    void showStep();
    void finish();
    std::array<QCheckBox *, InsertionTargets::Count> targets() const
    {
        return {Check1, Check2, Check3, Check4, Check5};
    }

    qint16 m_step = 0;
    std::optional<Result> m_result;
};
