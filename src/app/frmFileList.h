#pragma once

#include <QDialog>
#include <QStringList>
#include <optional>

// The chooser for several candidate paths, from the command line or a drop:
// "開く" (Enter) names the chosen entry, or the first when none is chosen;
// "キャンセル" (Esc) names none. It only chooses; the main window loads.

class QLabel;
class QListWidget;
class QPushButton;

class frmFileList : public QDialog
{
    Q_OBJECT
public:
    frmFileList(QWidget *owner, const QStringList &candidates);

    // The path to load once the chooser has closed, none when cancelled.
    const std::optional<QString> &chosenPath() const { return m_chosen; }

    QLabel *Label1 = nullptr;
    QListWidget *List1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

private:
    void openChosen();

    std::optional<QString> m_chosen;
};
