// The two command tables row by row, the toolbar's buttons by command, and
// each command's state decided from the document's.
#include "commandtable.h"

using namespace Qt::StringLiterals;

namespace Commands {

namespace {

// Builds a table top to bottom: each item and separator belongs to the menu
// row written last before it (none in the context menu's table).
template <typename CommandId>
class TableBuilder
{
public:
    using Command = Row<CommandId>;

    // Starts a menu row and makes it the current menu: every item and separator added after it
    // takes this name as its menu until the next menu or bar command. In states(), the menu's
    // OffWhilePlacing rule also reaches those items through their menu field.
    TableBuilder &menu(const char *name, const QString &caption, unsigned rules = 0)
    {
        Command c;
        c.name = QLatin1String(name);
        c.kind = Kind::Menu;
        c.caption = caption;
        c.rules = rules;
        // The current menu that item() and separator() write into their rows; without it the items
        // would land on the menu bar with an empty menu.
        m_menu = c.name;
        m_rows << c;
        return *this;
    }

    // The plain row every other item-like builder starts from, of kind Item by the Row default. An
    // empty shortcut string becomes an empty QString, so the row has no key.
    TableBuilder &item(CommandId id, const char *name, const QString &caption, const char *shortcut = "",
                       unsigned rules = 0)
    {
        Command c;
        c.name = QLatin1String(name);
        c.id = id;
        c.menu = m_menu;
        c.caption = caption;
        c.shortcut = QLatin1String(shortcut);
        c.rules = rules;
        m_rows << c;
        return *this;
    }

    // An item with a toolbar button.
    TableBuilder &button(CommandId id, const char *name, const QString &caption, const char *picture,
                         const QString &toolTip, const char *shortcut = "", unsigned rules = 0)
    {
        // Adds the row through item() and then fills the button fields of that same row, which is
        // always the last one appended.
        item(id, name, caption, shortcut, rules);
        m_rows.last().picture = QLatin1String(picture);
        m_rows.last().toolTip = toolTip;
        return *this;
    }

    // The checked value is only the mark at creation; nothing in this table changes it later.
    TableBuilder &check(CommandId id, const char *name, const QString &caption, bool checked)
    {
        item(id, name, caption);
        m_rows.last().checkable = true;
        m_rows.last().checked = checked;
        return *this;
    }

    // A check item whose mark shows a choice of the extra settings.
    TableBuilder &toggle(CommandId id, const char *name, const QString &caption, bool ExtraSettings::*choice)
    {
        // Leaves checked false: editorStates() reads the mark from the settings member that choice
        // points to.
        item(id, name, caption);
        m_rows.last().checkable = true;
        m_rows.last().choice = choice;
        return *this;
    }

    // A command on its key alone, in no menu.
    TableBuilder &key(CommandId id, const char *name, const char *shortcut, unsigned rules = 0)
    {
        // Has no caption and carries KeyAlone with any other rules. Its menu field is whatever
        // menu is current, which stays empty in the editor table because that table never calls
        // menu().
        return item(id, name, QString(), shortcut, KeyAlone | rules);
    }

    // Adds count rows that all run FileRecent and differ by name and recentEntry. For example,
    // "mnuFileRecent(%1)" with 4 gives mnuFileRecent(1) to mnuFileRecent(4) with entries 1 to 4.
    // Because rowOf stops at the first match, command(Id::FileRecent) returns entry 1.
    TableBuilder &recentEntries(const char *nameFormat, int count)
    {
        for (int k = 1; k <= count; ++k) {
            item(Id::FileRecent, "", QString());
            m_rows.last().name = QString::fromLatin1(nameFormat).arg(k);
            m_rows.last().recentEntry = k;
        }
        return *this;
    }

    // A separator has no id, so rowOf never returns it, and it belongs to the current menu like an
    // item.
    TableBuilder &separator(const char *name, unsigned rules = 0)
    {
        Command c;
        c.name = QLatin1String(name);
        c.kind = Kind::Separator;
        c.menu = m_menu;
        c.rules = rules;
        m_rows << c;
        return *this;
    }

    // A command on the menu bar itself: it has no menu, and it clears the current menu so no later
    // row falls into the menu before it. In makeTable the next call is menu(), which sets a new
    // current menu.
    TableBuilder &barCommand(CommandId id, const char *name, const QString &caption, unsigned rules)
    {
        Command c;
        c.name = QLatin1String(name);
        c.kind = Kind::BarCommand;
        c.id = id;
        c.caption = caption;
        c.rules = rules;
        m_menu.clear();
        m_rows << c;
        return *this;
    }

    // Returns a copy of the rows; the builder can be discarded afterwards.
    QList<Command> rows() const { return m_rows; }

private:
    QList<Command> m_rows;
    QString m_menu;
};

// The statement builders rest while the author places insertion targets.
constexpr unsigned Builder = OffWhilePlacing;
// Hidden in command mode: a command shortcut has no use for statements.
constexpr unsigned StatementTool = HiddenInCommandMode;

// One builder runs through the whole table, so the order of the calls is the order of the menu bar
// and decides which menu each row belongs to.
QList<Command> makeTable()
{
    TableBuilder<Id> t;
    t.menu("mnuFile", u"ファイル(&F)"_s, OffWhilePlacing)
        .button(Id::FileNew, "mnuFileNew", u"新規ショートカットの作成(&N)..."_s, "IMG1",
                u"新規ショートカット作成"_s, "Ctrl+N")
        .button(Id::FileOpen, "mnuFileOpen", u"ショートカットファイルを開く(&O)..."_s, "IMG2",
                u"ショートカットファイルを開く"_s, "Ctrl+O")
        .button(Id::FileSave, "mnuFileSave", u"上書き保存(&S)"_s, "IMG3", u"ショートカットの保存"_s, "Ctrl+S",
                NeedsFile)
        .item(Id::FileSaveAs, "mnuFileSaveAs", u"名前を付けて保存(&A)..."_s)
        .separator("mnuFileSep1")
        .recentEntries("mnuFileRecent(%1)", 4)
        .separator("mnuFileSep2", ShownWithRecent)
        .item(Id::FileEnd, "mnuFileEnd", u"Brisvane Shortcut Editorの終了(&E)"_s);

    t.menu("mnuEdit", u"編集(&E)"_s, OffWhilePlacing)
        .button(Id::EditUndo, "mnuEditUndo", u"元に戻す(&U)"_s, "Undo", u"元に戻す"_s)
        .separator("mnuEditsep4")
        .button(Id::EditCut, "mnuEditCut", u"切り取り(&T)"_s, "IMG4", u"切り取り"_s, "", NeedsSelection)
        .button(Id::EditCopy, "mnuEditCopy", u"コピー(&C)"_s, "IMG5", u"コピー"_s, "", NeedsSelection)
        .button(Id::EditPaste, "mnuEditPaste", u"貼り付け(&P)"_s, "IMG6", u"貼り付け"_s, "", NeedsClipboardText)
        .item(Id::EditDelete, "mnuEditDelete", u"削除(&D)"_s)
        .separator("mnuEditsep1")
        .item(Id::EditAllSelect, "mnuEditAllSelect", u"すべて選択(&A)"_s, "Ctrl+A")
        .separator("mnuEditsep2")
        .item(Id::EditHomeJump, "mnuEditHomeJump", u"先頭に移動(&H)"_s, "Ctrl+H")
        .item(Id::EditEndJump, "mnuEditEndJump", u"最後に移動(&E)"_s, "Ctrl+E")
        .separator("mnuEditsep3")
        // The button of the first item writes its apostrophe typographically,
        // the other buttons and the items plainly.
        .button(Id::EditCommentsCut, "mnuEditCommentsCut", u"'関数付きで切り取り(&O)"_s, "IMG20",
                u"\u2019関数付きで切り取り"_s, "", StatementTool | NeedsSelection)
        .button(Id::EditTextinCut, "mnuEdittextinCut", u"textin関数付きで切り取り(&N)"_s, "IMG21",
                u"textin関数付きで切り取り"_s, "", StatementTool | NeedsSelection)
        .button(Id::EditCommentsCopy, "mnuEditCommentsCopy", u"'関数付きでコピー(&M)"_s, "IMG22",
                u"'関数付きでコピー"_s, "", StatementTool | NeedsSelection)
        .button(Id::EditTextinCopy, "mnuEdittextinCopy", u"textin関数付きでコピー(&I)"_s, "IMG23",
                u"textin関数付きでコピー"_s, "", StatementTool | NeedsSelection)
        .button(Id::EditCommentsPaste, "mnuEditCommentsPaste", u"'関数付きで貼り付け(&')"_s, "IMG24",
                u"'関数付きで貼り付け"_s, "", StatementTool | NeedsClipboardText)
        .button(Id::EditTextinPaste, "mnuEdittextinPaste", u"textin関数付きで貼り付け(&X)"_s, "IMG25",
                u"textin関数付きで貼り付け"_s, "", StatementTool | NeedsClipboardText)
        .separator("mnuEditsep5", StatementTool)
        .check(Id::EditJapan, "mnuEditJapan", u"日本語入力を可能にする(&J)"_s, false)
        .check(Id::EditBigSize, "mnuEditBigSize", u"大文字入力を可能にする(&B)"_s, false);

    // The whole Statement menu is hidden in command mode. Its builders are OffWhilePlacing one by
    // one rather than through the menu, so OK and Cancel, which are shown only while placing, stay
    // enabled then.
    t.menu("mnuStatement", u"関数(&S)"_s, StatementTool)
        .button(Id::StatementDialog, "mnuStatementDialog", u"Dialog関数(&D)..."_s, "IMG8", u"Dialog関数"_s, "",
                Builder)
        .button(Id::StatementEnter, "mnuStatementEnter", u"enter関数(&E)"_s, "IMG9", u"Enter関数"_s, "", Builder)
        .button(Id::StatementNowpc, "mnuStatementnowpc", u"nowpc関数(&N)"_s, "IMG13", u"nowpc関数"_s, "", Builder)
        .button(Id::StatementNowpt, "mnuStatementnowpt", u"nowpt関数(&O)"_s, "IMG15", u"nowpt関数"_s, "", Builder)
        .button(Id::StatementNowpk, "mnuStatementnowpk", u"nowpk関数(&W)"_s, "IMG14", u"nowpk関数"_s, "", Builder)
        .button(Id::StatementNowpa, "mnuStatementnowpa", u"nowpa関数(&P)"_s, "IMG11", u"nowpa関数"_s, "", Builder)
        .button(Id::StatementNowpb, "mnuStatementnowpb", u"nowpb関数(&B)"_s, "IMG12", u"nowpb関数"_s, "", Builder)
        .button(Id::StatementSeltext, "mnuStatementseltext", u"seltext関数(&S)"_s, "IMG16", u"seltext関数"_s, "",
                Builder)
        .button(Id::StatementSeltextline, "mnuStatementseltextline", u"seltextline関数(&L)"_s, "IMG17",
                u"seltextline関数"_s, "", Builder)
        .button(Id::StatementMenubmp, "mnuStatementmenubmp", u"menubmp関数(&M)..."_s, "IMG10",
                u"menubmp関数"_s, "", Builder)
        .button(Id::StatementTextin, "mnuStatementtextin", u"textin関数(&T)..."_s, "IMG18", u"textin関数"_s, "",
                Builder)
        .button(Id::StatementWord, "mnuStatementword", u"word関数(&R)..."_s, "IMG19", u"word関数"_s, "", Builder)
        .button(Id::StatementComments, "mnuStatementComments", u"\u2019関数(&')..."_s, "IMG7", u"'関数"_s, "",
                Builder)
        .separator("mnuStatementsep1(0)")
        .item(Id::StatementEditInsert, "mnuStatementEditInsert", u"挿入場所の追加(&I)..."_s, "", Builder)
        .separator("mnuStatementsep2", OnlyWhilePlacing)
        .item(Id::StatementOK, "mnuStatementOK", u"OK(&O)"_s, "", OnlyWhilePlacing)
        .item(Id::StatementCancel, "mnuStatementCancel", u"キャンセル(&C)"_s, "", OnlyWhilePlacing);

    // Only visible in command mode. Its empty menu field makes menuRules give it no inherited
    // rule.
    t.barCommand(Id::FileSelect, "mnuFileSelect", u"ファイル指定(&S)"_s, OnlyInCommandMode);

    // This menu has no rule, so its items stay enabled in insertion-place mode.
    t.menu("mnuSetting", u"設定(&E)"_s)
        .item(Id::SettingFont, "mnuSettingFont", u"フォントの設定(&F)..."_s)
        .check(Id::SettingSplash, "mnuSettingSplash", u"スプラッシュウィンドウの表示(&S)"_s, true);

    t.menu("mnuHelp", u"ヘルプ(&H)"_s, OffWhilePlacing)
        .item(Id::HelpHelp, "mnuHelpHelp", u"ヘルプの表示(&H)"_s, "F1")
        .item(Id::HelpVersion, "mnuHelpVersion", u"バージョン情報(&V)..."_s)
        .separator("mnuHelpsep")
        .item(Id::HelpWindowDefault, "mnuHelpWindowDefoult", u"ウィンドウの位置・サイズをデフォルトにする(&W)"_s);
    return t.rows();
}

QList<EditorCommand> makeEditorTable()
{
    // Access keys clear of each other and of Qt's own entries above them
    // (やり直す(&R) and the rest); the keys show in the menu.
    TableBuilder<EditorId> t;
    // The leading separator divides these rows from Qt's entries above them. Every row here has an
    // empty menu field.
    t.separator("editorSep1")
        .item(EditorId::Find, "editorFind", u"検索(&F)"_s, "Ctrl+F")
        .item(EditorId::Replace, "editorReplace", u"置換(&E)"_s, "Ctrl+R")
        .item(EditorId::GoToLine, "editorGoToLine", u"指定行へ移動(&G)"_s, "Ctrl+G")
        .toggle(EditorId::LineNumbers, "editorLineNumbers", u"行番号を表示(&L)"_s, &ExtraSettings::lineNumbers)
        .toggle(EditorId::Colours, "editorColours", u"関数を色分けして表示(&K)"_s, &ExtraSettings::colours)
        .separator("editorSep2")
        .item(EditorId::NextProblem, "nextProblem", u"次の問題へ(&N)"_s, "F8", NeedsProblemMarks)
        .item(EditorId::PreviousProblem, "previousProblem", u"前の問題へ(&B)"_s, "Shift+F8", NeedsProblemMarks)
        .toggle(EditorId::ProblemMarks, "problemMarks", u"問題の印を表示(&M)"_s, &ExtraSettings::problemMarks)
        .item(EditorId::ProblemList, "problemList", u"問題の一覧(&I)"_s, "Ctrl+Shift+M", NeedsProblemMarks)
        .separator("editorSep3")
        .item(EditorId::Preview, "preview", u"プレビュー(&V)"_s, "F5")
        .toggle(EditorId::Completion, "completion", u"入力候補を表示(&O)"_s, &ExtraSettings::completion)
        // The find bar's steps, with the bar open or not.
        .key(EditorId::FindNext, "editorFindNext", "F3")
        .key(EditorId::FindPrevious, "editorFindPrevious", "Shift+F3")
        // The first fix of the problem at the caret.
        .key(EditorId::FixProblem, "fixProblem", "Ctrl+.", NeedsProblemMarks);
    return t.rows();
}

// The toolbar's buttons by the commands they run; none is a separator.
const QList<std::optional<Id>> ToolbarCommands = {
    Id::FileNew, Id::FileOpen, Id::FileSave,
    std::nullopt,
    Id::EditUndo,
    std::nullopt,
    Id::EditCut, Id::EditCommentsCut, Id::EditTextinCut,
    Id::EditCopy, Id::EditCommentsCopy, Id::EditTextinCopy,
    Id::EditPaste, Id::EditCommentsPaste, Id::EditTextinPaste,
    std::nullopt,
    Id::StatementDialog, Id::StatementEnter, Id::StatementNowpc, Id::StatementNowpt, Id::StatementNowpk,
    Id::StatementNowpa, Id::StatementNowpb, Id::StatementSeltext, Id::StatementSeltextline,
    Id::StatementMenubmp, Id::StatementTextin, Id::StatementWord, Id::StatementComments,
};

}  // namespace

const QList<Command> &table()
{
    // Built on the first call and kept for the rest of the run, so the references and pointers
    // handed out below stay valid.
    static const QList<Command> t = makeTable();
    return t;
}

const QList<EditorCommand> &editorTable()
{
    static const QList<EditorCommand> t = makeEditorTable();
    return t;
}

namespace {

// The row of a command; every Id of either table has one: the table tests make sure.
template <typename CommandId>
const Row<CommandId> &rowOf(const QList<Row<CommandId>> &rows, CommandId id)
{
    // A linear search that returns the first row with this id. Menus and separators hold no id, so
    // they never match. Reaching Q_UNREACHABLE with an id that has no row is undefined behaviour.
    for (const Row<CommandId> &c : rows)
        if (c.id == id)
            return c;
    Q_UNREACHABLE();
}

}  // namespace

const EditorCommand &command(EditorId id)
{
    return rowOf(editorTable(), id);
}

// Matches the objectName, so the recent entries are found as "mnuFileRecent(1)" and so on. Returns
// null when no row has that name.
const Command *find(QStringView name)
{
    for (const Command &c : table())
        if (c.name == name)
            return &c;
    return nullptr;
}

const Command &command(Id id)
{
    return rowOf(table(), id);
}

const QList<const Command *> &toolbarLayout()
{
    // Converts the id list once into pointers into table()'s static list; a std::nullopt slot
    // becomes null, a separator.
    static const QList<const Command *> layout = [] {
        QList<const Command *> out;
        for (const std::optional<Id> &id : ToolbarCommands)
            out << (id ? &command(*id) : nullptr);
        return out;
    }();
    return layout;
}

int buttonNumber(Id id)
{
    // indexOf gives -1 when the id has no button, which makes 0. Otherwise it gives a 1-based
    // number: FileNew at index 0 is button 1, EditUndo at index 4 is button 5.
    return int(ToolbarCommands.indexOf(id)) + 1;
}

std::optional<Id> buttonCommand(int number, const DocumentState &document)
{
    // Numbers run from 1 to the list's size; a number outside that range, or a separator slot,
    // gives no command.
    if (number < 1 || number > ToolbarCommands.size())
        return std::nullopt;
    const std::optional<Id> id = ToolbarCommands[number - 1];
    // Button 3 runs FileSaveAs while the document has no file yet.
    if (id == Id::FileSave && !document.hasFile())
        return Id::FileSaveAs;
    return id;
}

const QStringList &textinDropDown()
{
    static const QStringList entries = {u"自分で指定"_s, u"線を挿入"_s, u"リンク"_s, u"その他"_s};
    return entries;
}

States states(const Situation &s)
{
    const DocumentState &doc = s.document;
    States out;
    // Menu rules by menu name, gathered first so that each item can take on its menu's
    // OffWhilePlacing rule in the loop below.
    QHash<QString, unsigned> menuRules;
    for (const Command &c : table())
        if (c.kind == Kind::Menu)
            menuRules.insert(c.name, c.rules);

    for (const Command &c : table()) {
        ActionState a;
        // Visibility checks run in order, and a later check overwrites an earlier one for a row
        // that carries more than one rule. With recentCount 2, entries 1 and 2 show and entries 3
        // and 4 are hidden.
        if (c.recentEntry > 0)
            a.visible = c.recentEntry <= s.recentCount;
        if (c.rules & ShownWithRecent)
            a.visible = s.recentCount >= 1;
        if (c.rules & HiddenInCommandMode)
            a.visible = !doc.commandMode;
        if (c.rules & OnlyInCommandMode)
            a.visible = doc.commandMode;
        if (c.rules & OnlyWhilePlacing)
            a.visible = doc.insertionPlaceMode();

        if (c.rules & NeedsFile)
            a.enabled = doc.hasFile();
        // Without an Edit menu opening, the cut, copy and paste rows keep the default enabled
        // state.
        if (s.editMenu && (c.rules & NeedsSelection))
            a.enabled = s.editMenu->selection;
        if (s.editMenu && (c.rules & NeedsClipboardText))
            a.enabled = s.editMenu->clipboardText;
        // Insertion-place mode: only the editor, the statement menu's OK and
        // Cancel and the settings stay usable. The items of a disabled menu
        // are disabled with it, so their shortcuts (Ctrl+S, F1, ...) do not run.
        if (doc.insertionPlaceMode() && ((c.rules | menuRules.value(c.menu)) & OffWhilePlacing))
            a.enabled = false;
        out.actions.insert(c.name, a);
    }

    out.toolbarVisible = !doc.insertionPlaceMode();
    for (const Command *c : toolbarLayout())
        out.toolbarSlotsVisible << (!c || out.actions.value(c->menu).visible);
    out.saveButtonTip = doc.hasFile() ? u"上書き保存"_s : u"名前を付けて保存"_s;
    return out;
}

QHash<QString, EditorState> editorStates(const ExtraSettings &extra)
{
    QHash<QString, EditorState> out;
    for (const EditorCommand &c : editorTable()) {
        EditorState e;
        // Rows without NeedsProblemMarks, separators included, stay enabled.
        if (c.rules & NeedsProblemMarks)
            e.enabled = extra.problemMarks;
        // Reads the settings member through the row's pointer-to-member; rows without a choice
        // leave checked empty.
        if (c.choice)
            e.checked = extra.*c.choice;
        out.insert(c.name, e);
    }
    return out;
}

}  // namespace Commands
