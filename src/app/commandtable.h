#pragma once

#include "documents/documentstate.h"
#include "documents/extrasettings.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Every command of the main window in two tables of one kind: the menu
// bar's, from which the menus are built and the toolbar takes its buttons,
// and the editor's context menu's. Pure functions decide from the document's
// state and the extra settings which commands are visible, enabled and
// checked. A command is named once, by its row; what it runs is bound to its
// Id in one switch that the compiler checks for a missing case: the main
// window's for the menu bar, the editor tools' for the context menu.
namespace Commands {

enum class Id {
    FileNew, FileOpen, FileSave, FileSaveAs, FileRecent, FileEnd,
    EditUndo, EditCut, EditCopy, EditPaste, EditDelete, EditAllSelect, EditHomeJump, EditEndJump,
    EditCommentsCut, EditTextinCut, EditCommentsCopy, EditTextinCopy, EditCommentsPaste, EditTextinPaste,
    EditJapan, EditBigSize,
    StatementDialog, StatementEnter, StatementNowpc, StatementNowpt, StatementNowpk, StatementNowpa,
    StatementNowpb, StatementSeltext, StatementSeltextline, StatementMenubmp, StatementTextin,
    StatementWord, StatementComments, StatementEditInsert, StatementOK, StatementCancel,
    FileSelect,
    SettingFont, SettingSplash,
    HelpHelp, HelpVersion, HelpWindowDefault,
    Count,  // no command: how many there are; stays last
};

// The commands of the editor's context menu, below Qt's own entries, and
// those on a key alone beside them. Their keys work wherever the main window
// has the focus; none is a key of the menu bar.
enum class EditorId {
    Find, Replace, GoToLine, LineNumbers, Colours,
    NextProblem, PreviousProblem, ProblemMarks, ProblemList, Preview, Completion,
    FindNext, FindPrevious, FixProblem,
    Count,  // no command: how many there are; stays last
};

enum class Kind {
    Menu,        // a menu of the menu bar
    Item,        // an item of a menu
    Separator,   // a line between items
    BarCommand,  // a command of the menu bar itself, without items
};

// What a row's visibility and enabling follow; a menu's rule holds for its
// items too where the rule says so.
enum Rule : unsigned {
    NeedsFile = 1u << 0,            // enabled while the document has a file
    NeedsSelection = 1u << 1,       // enabled as the Edit menu last saw a selection
    NeedsClipboardText = 1u << 2,   // enabled as the Edit menu last saw text to paste
    ShownWithRecent = 1u << 3,      // shown once there is a recent entry
    HiddenInCommandMode = 1u << 4,  // the statement tools
    OnlyInCommandMode = 1u << 5,
    OnlyWhilePlacing = 1u << 6,     // shown in insertion-place mode alone
    OffWhilePlacing = 1u << 7,      // disabled in insertion-place mode; a menu with its items
    NeedsProblemMarks = 1u << 8,    // enabled while the problem marks are shown
    KeyAlone = 1u << 9,             // in no menu: reached by its key
};

// A row of either table, by the Id type of its table.
template <typename CommandId>
struct Row {
    QString name;                // the objectName
    Kind kind = Kind::Item;
    std::optional<CommandId> id; // what it runs; none for menus and separators
    QString menu;                // the menu it belongs to; empty on the menu bar
    QString caption;
    QString shortcut;            // in QKeySequence's portable text
    bool checkable = false;
    bool checked = false;        // at creation
    QString picture;             // the toolbar picture of its button, if it has one
    QString toolTip;             // the tooltip of that button
    unsigned rules = 0;
    int recentEntry = 0;         // 1 to 4 for the recent-file entries
    bool ExtraSettings::*choice = nullptr;  // the choice of BRVNExtra.ini its check mark shows
};

using Command = Row<Id>;
using EditorCommand = Row<EditorId>;

// Menus, items and separators, top to bottom as the menu bar shows them.
const QList<Command> &table();
const Command *find(QStringView name);
// The row of a command; each Id but FileRecent has one row, FileRecent the
// first of its four.
const Command &command(Id id);

// The editor's context menu below Qt's own entries, top to bottom, its
// separators included, then the commands on a key alone.
const QList<EditorCommand> &editorTable();
const EditorCommand &command(EditorId id);

// The toolbar from left to right: the row of each button's command, or null
// for a separator. Button N is entry N - 1.
const QList<const Command *> &toolbarLayout();
// The number of the command's button, 0 when it has none.
int buttonNumber(Id id);
// What button N runs when pressed now: the save button saves under the
// file's name or asks for one, as the document has a file or not.
std::optional<Id> buttonCommand(int number, const DocumentState &document);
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
    QList<bool> toolbarSlotsVisible;      // per entry of toolbarLayout(): a button shows with its menu
    QString saveButtonTip;                // what the save button would do if pressed now
};

States states(const Situation &situation);

// An entry of the editor's context menu as the extra settings make it.
struct EditorState {
    bool enabled = true;
    std::optional<bool> checked;  // for the entries that show a choice
    bool operator==(const EditorState &) const = default;
};

// Every row of editorTable() by name.
QHash<QString, EditorState> editorStates(const ExtraSettings &extra);

}  // namespace Commands
