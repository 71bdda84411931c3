#pragma once

#include <QDialog>

class EditorText;
class Prompter;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The Dialog builder: a text box or a combo box with its list of entries,
// composed into a dialog block and pasted at the caret with a line break
// after it.
class frmDialog : public QDialog
{
    Q_OBJECT
public:
    frmDialog(QWidget *owner, EditorText *editor, Prompter *prompter);

    QStringList entries() const;
    QString block() const;

    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QListWidget *List1 = nullptr;
    QPushButton *Command1 = nullptr;  // add
    QPushButton *Command2 = nullptr;  // delete
    QPushButton *Command3 = nullptr;  // up
    QPushButton *Command4 = nullptr;  // down
    QPushButton *Command7 = nullptr;  // clear
    QPushButton *Command8 = nullptr;  // rename
    QLineEdit *Text1 = nullptr;
    QPushButton *Command5 = nullptr;  // insert
    QPushButton *Command6 = nullptr;  // cancel

private:
    void chooseForm(bool comboBox);
    void showState();
    void onChosen();
    void add();
    void remove();
    void move(int by);
    void clear();
    void rename();
    void insert();
    void error(const QString &text);

    EditorText *m_editor;
    Prompter *m_prompter;

    // What can be done, from which the frame and the buttons are enabled.
    struct State {
        bool comboBox = false;  // the frame, the list, the text box and add
        bool remove = false;
        bool up = false;
        bool down = false;
        bool clear = false;
        bool rename = false;
    };
    State m_state;
};
