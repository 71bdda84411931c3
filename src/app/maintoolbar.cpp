// Toolbar1's buttons built from the command table's layout, the textin
// button's drop-down, and what was pressed reported by number.
#include "maintoolbar.h"

#include "app/commandtable.h"
#include "widgets/twips.h"

#include <QEvent>
#include <QIcon>
#include <QLayout>
#include <QMenu>
#include <QToolButton>

namespace {

// Buttons get this fixed pixel size, except the textin button, which fixes only its height so that
// its drop-down arrow can widen it.
constexpr QSize ButtonSize(23, 22);
constexpr QSize PictureSize(16, 16);
// The toolbar's fixed height, converted to pixels through Twips::toPixels in the constructor.
constexpr int HeightTwips = 360;

// A command's picture key names an SVG in the resources: for example, the key "save" gives
// ":/icons/save.svg".
QIcon picture(const QString &key)
{
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(key));
}

}  // namespace

MainToolbar::MainToolbar(QWidget *parent)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("Toolbar1"));
    setMovable(false);
    setFloatable(false);
    setIconSize(PictureSize);
    setFixedHeight(Twips::toPixels(HeightTwips));
    setContentsMargins(0, 0, 0, 0);
    layout()->setContentsMargins(1, 1, 1, 1);
    layout()->setSpacing(0);
    // With its view action disabled, the toolbar's entry in a context menu cannot be used to hide
    // it.
    toggleViewAction()->setEnabled(false);
    // Mouse tracking delivers moves with no button held, so mouseMoveEvent can report pointerMoved
    // for any movement over the bar.
    setMouseTracking(true);

    // Each slot is numbered i + 1 with separators counted: a layout of [save, separator, textin]
    // gives save 1, the separator 2 and textin 3.
    const QList<const Commands::Command *> &layout = Commands::toolbarLayout();
    const int textinButton = Commands::buttonNumber(Commands::Id::StatementTextin);
    for (int i = 0; i < layout.size(); ++i) {
        const int number = i + 1;
        const Commands::Command *command = layout[i];
        // A separator still takes one entry in both lists, so index number - 1 matches the layout
        // in button() and in setSlotsVisible.
        if (!command) {
            m_buttons << nullptr;
            m_slots << addSeparator();
            continue;
        }
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Toolbar1.Buttons(%1)").arg(number));
        b->setAutoRaise(true);
        b->setIcon(picture(command->picture));
        b->setIconSize(PictureSize);
        b->setToolTip(command->toolTip);
        // A picture alone: a screen reader says what the tip says.
        b->setAccessibleName(command->toolTip);
        // Without focus, a press leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMouseTracking(true);
        // Moves over a child button do not reach the toolbar's own mouseMoveEvent, so the filter
        // reports them.
        b->installEventFilter(this);
        if (number == textinButton) {
            auto *menu = new QMenu(b);
            menu->setObjectName(QStringLiteral("Toolbar1.ButtonMenus"));
            const QStringList &entries = Commands::textinDropDown();
            for (int e = 0; e < entries.size(); ++e) {
                QAction *entry = menu->addAction(entries[e]);
                // Each entry captures its index by value and is reported from 1, which is the
                // range buttonMenuClick accepts.
                connect(entry, &QAction::triggered, this, [this, e] { buttonMenuClick(e + 1); });
            }
            b->setMenu(menu);
            // In this mode a click on the main part emits clicked, and so buttonClicked, while the
            // arrow opens the menu.
            b->setPopupMode(QToolButton::MenuButtonPopup);
            b->setFixedHeight(ButtonSize.height());
        } else {
            b->setFixedSize(ButtonSize);
        }
        connect(b, &QToolButton::clicked, this, [this, number] { emit buttonClicked(number); });
        m_buttons << b;
        // addWidget returns the action that shows or hides the button within the toolbar;
        // setSlotsVisible uses it.
        m_slots << addWidget(b);
    }
}

QToolButton *MainToolbar::button(int number) const
{
    // A separator's number passes this check and gets the null stored for it.
    if (number < 1 || number > m_buttons.size())
        return nullptr;
    return m_buttons[number - 1];
}

void MainToolbar::setSlotsVisible(const QList<bool> &visible)
{
    // The shorter of the two lists bounds the loop: extra flags are ignored and slots without a
    // flag keep their state.
    for (int i = 0; i < m_slots.size() && i < visible.size(); ++i)
        if (m_slots[i]->isVisible() != visible[i])
            m_slots[i]->setVisible(visible[i]);
}

void MainToolbar::setSaveButtonTip(const QString &tip)
{
    // button() gives null for a separator or a number out of range, and the tip is then dropped.
    if (QToolButton *save = button(Commands::buttonNumber(Commands::Id::FileSave))) {
        save->setToolTip(tip);
        save->setAccessibleName(tip);
    }
}

void MainToolbar::buttonMenuClick(int entry)
{
    // The accepted range follows the drop-down's entry count.
    if (entry >= 1 && entry <= int(Commands::textinDropDown().size()))
        emit textinPageChosen(entry);
}

bool MainToolbar::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    // Enter is counted too, so the pointer arriving on a button reports a move before any
    // MouseMove.
    case QEvent::Enter:
        emit pointerMoved();
        break;
    default:
        break;
    }
    // The filter never consumes the event, so the buttons still receive it.
    return QToolBar::eventFilter(watched, event);
}

void MainToolbar::mouseMoveEvent(QMouseEvent *event)
{
    emit pointerMoved();
    QToolBar::mouseMoveEvent(event);
}
