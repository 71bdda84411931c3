#pragma once

#include <QMenu>
#include <QMenuBar>

// The main window's menu bar, and its access keys where Qt's handling would
// trip over the program's captions. "編集(&E)" and "設定(&E)" share their
// access key; Qt would hand Alt+E to them in turn, so the same keys would
// open a different menu depending on what was pressed before. Here Alt+E
// opens the first, and moves on to the next only while the first is the
// bar's active item.
class MainMenuBar : public QMenuBar
{
public:
    using QMenuBar::QMenuBar;

    // A hidden entry of the bar would keep its access key in Qt and steal it
    // from the visible entry with the same letter, so a hidden entry carries
    // its caption without the marker.
    static void setEntryVisible(QAction *entry, const QString &caption, bool visible);

    // In an open menu, a letter that only one usable item carries runs that
    // item, even when disabled items carry the same letter: Qt would count
    // those and only ever move to the first of them ("OK(&O)" below a
    // disabled "nowpt関数(&O)" could not be reached).
    static void useEnabledMnemonics(QMenu *menu);

protected:
    bool event(QEvent *e) override;
    // After Alt+F and Esc the bar keeps the keyboard with a title active,
    // but Fusion highlights a title only while its menu is open: nothing
    // would show why the letters typed next go nowhere. While the bar holds
    // the keys, its active title is drawn as it is with the menu open.
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
};
