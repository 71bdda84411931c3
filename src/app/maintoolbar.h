#pragma once

#include <QToolBar>
#include <array>

class QToolButton;

// Toolbar1: 29 buttons numbered from the left, separators among them, each
// button a picture with a tooltip. It only reports what was pressed; the
// main window runs the command of the button's number.
class MainToolbar : public QToolBar
{
    Q_OBJECT
public:
    explicit MainToolbar(QWidget *parent);

    // Button N (1 to 29); null for a separator.
    QToolButton *button(int number) const;

    // Buttons 17 to 29, the statement tools.
    void setStatementButtonsVisible(bool visible);

    // A choice in the textin button's drop-down: entries 1 to 4 ask for that
    // page of the builder, any other number does nothing.
    void buttonMenuClick(int entry);

signals:
    void buttonClicked(int number);
    void textinPageChosen(int page);
    // The pointer moved over the toolbar, over a button or not.
    void pointerMoved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    std::array<QToolButton *, 29> m_buttons{};
    std::array<QAction *, 29> m_slots{};  // the toolbar's entry of each button or separator
};
