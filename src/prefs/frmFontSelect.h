#pragma once

#include <QDialog>
#include <QFont>

// The editor font dialog: name, size and the three attributes with a
// preview, starting from the editor's font; "設定" hands them on step by
// step (a name stays applied when the size is missing), so the owner gives
// each applied font to the editor at once.

class Prompter;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class frmFontSelect : public QDialog
{
    Q_OBJECT
public:
    frmFontSelect(QWidget *owner, const QFont &editorFont, Prompter *prompter);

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

signals:
    void fontApplied(const QFont &font);

private:
    void load();
    void chooseName(int row);
    void apply();
    void notFound();

    QFont m_font;  // the editor font as it stands now
    Prompter *m_prompter;
};
