#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The number dialog of the menubmp and word statements. Its caption is the
// statement word it composes; "挿入(&I)" accepts it.
class frmmenubmp : public QDialog
{
    Q_OBJECT
public:
    explicit frmmenubmp(QWidget *owner);

    // The word statement uses the same window: its list, refilled with "0"
    // to "9" with the first chosen, and its caption "word".
    void useForWord();

    // The caption, "=" and the chosen number: menubmp=3, word=0.
    QString statement() const;

    QLabel *Label1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};
