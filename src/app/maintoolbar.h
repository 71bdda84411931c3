#pragma once

#include <QList>
#include <QToolBar>

// Toolbar1: the buttons of the command table's toolbar layout, numbered from
// the left with the separators counted, each a picture with a tooltip. It
// only reports what was pressed; the main window runs the command of the
// button's number.

class QToolButton;

class MainToolbar : public QToolBar
{
    Q_OBJECT
public:
    explicit MainToolbar(QWidget *parent);

    // Button N (from 1); null for a separator or past the last.
    QToolButton *button(int number) const;

    // One flag per button or separator, left to right.
    void setSlotsVisible(const QList<bool> &visible);
    // The save button tells what a press would do now.
    void setSaveButtonTip(const QString &tip);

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
    QList<QToolButton *> m_buttons;  // null for a separator
    QList<QAction *> m_slots;        // the toolbar's entry of each button or separator
};
