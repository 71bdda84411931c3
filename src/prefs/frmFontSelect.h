#pragma once

#include <QDialog>

class EditorText;
class Prompter;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The editor font dialog: name, size and the three attributes with a
// preview; "設定" gives them to the editor.
class frmFontSelect : public QDialog
{
    Q_OBJECT
public:
    frmFontSelect(QWidget *owner, EditorText *editor, Prompter *prompter);

    QComboBox *Combo1 = nullptr;
    QListWidget *List1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    QCheckBox *Check3 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

    // Whether a font of this name can be given to a control: the system
    // knows it, or the program maps it to an installed font.
    static bool canApply(const QString &name);

private:
    void load();
    void chooseName(int row);
    void apply();
    void notFound();

    EditorText *m_editor;
    Prompter *m_prompter;
};
