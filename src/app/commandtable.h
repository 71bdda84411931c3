#pragma once

#include "documents/documentstate.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Every command of the main window in one table: the menus are built from
// it, the toolbar takes its buttons from it, and one function decides from
// the document's state which commands are visible and enabled.
namespace Commands {

enum class Kind {
    Menu,        // a menu of the menu bar
    Item,        // an item of a menu
    Separator,   // a line between items
    BarCommand,  // a command of the menu bar itself, without items
};

struct Command {
    QString name;      // the objectName
    Kind kind = Kind::Item;
    QString menu;      // the menu it belongs to; empty on the menu bar
    QString caption;
    QString shortcut;  // in QKeySequence's portable text
    bool checkable = false;
    bool checked = false;     // at creation
    QString picture;          // the toolbar picture of its button, if it has one
    QString toolTip;          // the tooltip of that button
};

// Menus, items and separators, top to bottom as the menu bar shows them.
const QList<Command> &table();
const Command *find(QStringView name);

// The toolbar from left to right: the command of each button, or an empty
// name for a separator. Button N is entry N - 1.
const QStringList &toolbarLayout();
constexpr int ToolbarButtonCount = 29;
// The first button hidden in command mode (the statement buttons).
constexpr int FirstStatementButton = 17;
// The button that saves or saves as, and the one with the drop-down.
constexpr int SaveButton = 3;
constexpr int TextinButton = 27;
// The drop-down of the textin button; entry N opens the builder on page N.
const QStringList &textinDropDown();

// What the Edit menu found when it opened. Its cut, copy and paste items are
// enabled by that opening alone, as it was then; before the first opening
// they stand as created, enabled.
struct EditMenuFacts {
    bool selection = false;      // the editor had selected text
    bool clipboardText = false;  // the clipboard held text
};

// Everything the states depend on.
struct Situation {
    DocumentState document;
    int recentCount = 0;  // recent-file entries holding a path
    std::optional<EditMenuFacts> editMenu;
};

struct ActionState {
    bool visible = true;
    bool enabled = true;
    bool operator==(const ActionState &) const = default;
};

struct States {
    QHash<QString, ActionState> actions;  // every entry of table(), by name
    bool toolbarVisible = true;
    bool statementButtonsVisible = true;
    QString saveButtonTip;                // what button 3 would do if pressed now
};

States states(const Situation &situation);

}  // namespace Commands
