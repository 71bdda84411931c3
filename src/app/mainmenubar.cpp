#include "mainmenubar.h"

#include <QShortcutEvent>

void MainMenuBar::setEntryVisible(QAction *entry, const QString &caption, bool visible)
{
    QString shown = caption;
    if (!visible)
        shown.remove(QLatin1Char('&'));
    entry->setText(shown);
    entry->setVisible(visible);
}

bool MainMenuBar::event(QEvent *e)
{
    if (e->type() == QEvent::Shortcut) {
        auto *shortcut = static_cast<QShortcutEvent *>(e);
        if (shortcut->isAmbiguous()) {
            QList<QAction *> sharing;
            for (QAction *a : actions())
                if (a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == shortcut->key())
                    sharing << a;
            if (!sharing.isEmpty()) {
                const qsizetype current = sharing.indexOf(activeAction());
                QAction *next = sharing[(current + 1) % sharing.size()];
                if (next->menu())
                    setActiveAction(next);
                else
                    next->trigger();
                return true;
            }
        }
    }
    return QMenuBar::event(e);
}
