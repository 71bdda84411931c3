#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

// The number dialog of the menubmp and word statements. Its caption is the
// statement word it composes; "挿入(&I)" composes the statement and closes.
class frmmenubmp : public QDialog
{
    Q_OBJECT
public:
    explicit frmmenubmp(QWidget *owner);

    // The word statement uses the same window: its list, refilled with "0"
    // to "9" with the first chosen, and its caption "word".
    void useForWord();

    // What "挿入(&I)" composed, the word, "=" and the chosen number
    // (menubmp=3, word=0); none when the dialog was cancelled.
    const std::optional<QString> &chosenStatement() const { return m_statement; }

    QLabel *Label1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

private:
    void insert();

    QString m_word;
    std::optional<QString> m_statement;
};
