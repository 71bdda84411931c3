// The menu bar's access keys mended where Qt trips over the program's
// captions, and its active title drawn while it holds the keys.
#include "mainmenubar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QStyleOptionMenuItem>

void MainMenuBar::setEntryVisible(QAction *entry, const QString &caption, bool visible)
{
    QString shown = caption;
    if (!visible)
        shown.remove(QLatin1Char('&'));
    entry->setText(shown);
    entry->setVisible(visible);
}

namespace {

class EnabledMnemonics : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *menu = qobject_cast<QMenu *>(watched);
        if (!menu || event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text().toUpper();
        if (text.size() != 1 || key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        QList<QAction *> carrying;
        bool anyDisabled = false;
        for (QAction *a : menu->actions()) {
            if (!a->isVisible() || a->isSeparator())
                continue;
            const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
            if (mnemonic.isEmpty() || mnemonic[0].key() != Qt::Key(text.at(0).unicode()))
                continue;
            if (a->isEnabled())
                carrying << a;
            else
                anyDisabled = true;
        }
        // Only the clash with disabled items needs help; Qt handles the rest.
        if (!anyDisabled || carrying.size() != 1)
            return false;
        menu->setActiveAction(carrying.first());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &enter);
        return true;
    }
};

}  // namespace

void MainMenuBar::useEnabledMnemonics(QMenu *menu)
{
    static EnabledMnemonics *filter = new EnabledMnemonics(qApp);
    menu->installEventFilter(filter);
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

void MainMenuBar::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenuBar::initStyleOption(option, action);
    // The bar has the focus only while it holds the keys (Alt, or Esc out of
    // an open menu); a title under the mouse alone is not marked.
    if (hasFocus() && (option->state & QStyle::State_Selected))
        option->state |= QStyle::State_Sunken;
}
