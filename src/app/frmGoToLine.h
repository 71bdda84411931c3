#pragma once

#include <QDialog>
#include <array>
#include <optional>

// The small box that asks for a line to go to: "OK" (Enter) takes a number
// from 1 to the last line and closes, anything else is refused with a
// message and the box stays for a correction; "キャンセル" (Esc) names none.
// It only asks; the caller moves the caret.

class Prompter;
class QLabel;
class QLineEdit;
class QPushButton;

class frmGoToLine : public QDialog
{
    Q_OBJECT
public:
    frmGoToLine(QWidget *owner, Prompter *prompter, qsizetype currentLine, qsizetype lastLine);

    // The line chosen, counted from 1, once the box has closed; none when
    // cancelled.
    const std::optional<qsizetype> &chosenLine() const { return m_chosen; }

    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    std::array<QPushButton *, 2> Command1{};  // OK, キャンセル

private:
    void take();

    Prompter *m_prompter;
    qsizetype m_lastLine;
    std::optional<qsizetype> m_chosen;
};
