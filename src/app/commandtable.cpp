#include "commandtable.h"

using namespace Qt::StringLiterals;

namespace Commands {

namespace {

Command menu(const char *name, const QString &caption)
{
    Command c;
    c.name = QLatin1String(name);
    c.kind = Kind::Menu;
    c.caption = caption;
    return c;
}

Command item(const char *menuName, const char *name, const QString &caption, const char *shortcut = "",
             const char *picture = "", const QString &toolTip = {})
{
    Command c;
    c.name = QLatin1String(name);
    c.menu = QLatin1String(menuName);
    c.caption = caption;
    c.shortcut = QLatin1String(shortcut);
    c.picture = QLatin1String(picture);
    c.toolTip = toolTip;
    return c;
}

Command check(Command c, bool checked)
{
    c.checkable = true;
    c.checked = checked;
    return c;
}

Command separator(const char *menuName, const char *name)
{
    Command c;
    c.name = QLatin1String(name);
    c.kind = Kind::Separator;
    c.menu = QLatin1String(menuName);
    return c;
}

QList<Command> makeTable()
{
    QList<Command> t;
    t << menu("mnuFile", u"ファイル(&F)"_s)
      << item("mnuFile", "mnuFileNew", u"新規ショートカットの作成(&N)..."_s, "Ctrl+N", "IMG1",
              u"新規ショートカット作成"_s)
      << item("mnuFile", "mnuFileOpen", u"ショートカットファイルを開く(&O)..."_s, "Ctrl+O", "IMG2",
              u"ショートカットファイルを開く"_s)
      << item("mnuFile", "mnuFileSave", u"上書き保存(&S)"_s, "Ctrl+S", "IMG3", u"ショートカットの保存"_s)
      << item("mnuFile", "mnuFileSaveAs", u"名前を付けて保存(&A)..."_s)
      << separator("mnuFile", "mnuFileSep1");
    for (int k = 1; k <= 4; ++k) {
        Command recent = item("mnuFile", "", QString());
        recent.name = QStringLiteral("mnuFileRecent(%1)").arg(k);
        t << recent;
    }
    t << separator("mnuFile", "mnuFileSep2")
      << item("mnuFile", "mnuFileEnd", u"Brisvane Shortcut Editorの終了(&E)"_s);

    t << menu("mnuEdit", u"編集(&E)"_s)
      << item("mnuEdit", "mnuEditUndo", u"元に戻す(&U)"_s, "", "Undo", u"元に戻す"_s)
      << separator("mnuEdit", "mnuEditsep4")
      << item("mnuEdit", "mnuEditCut", u"切り取り(&T)"_s, "", "IMG4", u"切り取り"_s)
      << item("mnuEdit", "mnuEditCopy", u"コピー(&C)"_s, "", "IMG5", u"コピー"_s)
      << item("mnuEdit", "mnuEditPaste", u"貼り付け(&P)"_s, "", "IMG6", u"貼り付け"_s)
      << item("mnuEdit", "mnuEditDelete", u"削除(&D)"_s)
      << separator("mnuEdit", "mnuEditsep1")
      << item("mnuEdit", "mnuEditAllSelect", u"すべて選択(&A)"_s, "Ctrl+A")
      << separator("mnuEdit", "mnuEditsep2")
      << item("mnuEdit", "mnuEditHomeJump", u"先頭に移動(&H)"_s, "Ctrl+H")
      << item("mnuEdit", "mnuEditEndJump", u"最後に移動(&E)"_s, "Ctrl+E")
      << separator("mnuEdit", "mnuEditsep3")
      // The button of the first item writes its apostrophe typographically,
      // the other buttons and the items plainly.
      << item("mnuEdit", "mnuEditCommentsCut", u"'関数付きで切り取り(&O)"_s, "", "IMG20",
              u"\u2019関数付きで切り取り"_s)
      << item("mnuEdit", "mnuEdittextinCut", u"textin関数付きで切り取り(&N)"_s, "", "IMG21",
              u"textin関数付きで切り取り"_s)
      << item("mnuEdit", "mnuEditCommentsCopy", u"'関数付きでコピー(&M)"_s, "", "IMG22",
              u"'関数付きでコピー"_s)
      << item("mnuEdit", "mnuEdittextinCopy", u"textin関数付きでコピー(&I)"_s, "", "IMG23",
              u"textin関数付きでコピー"_s)
      << item("mnuEdit", "mnuEditCommentsPaste", u"'関数付きで貼り付け(&')"_s, "", "IMG24",
              u"'関数付きで貼り付け"_s)
      << item("mnuEdit", "mnuEdittextinPaste", u"textin関数付きで貼り付け(&X)"_s, "", "IMG25",
              u"textin関数付きで貼り付け"_s)
      << separator("mnuEdit", "mnuEditsep5")
      << check(item("mnuEdit", "mnuEditJapan", u"日本語入力を可能にする(&J)"_s), false)
      << check(item("mnuEdit", "mnuEditBigSize", u"大文字入力を可能にする(&B)"_s), false);

    t << menu("mnuStatement", u"関数(&S)"_s)
      << item("mnuStatement", "mnuStatementDialog", u"Dialog関数(&D)..."_s, "", "IMG8", u"Dialog関数"_s)
      << item("mnuStatement", "mnuStatementEnter", u"enter関数(&E)"_s, "", "IMG9", u"Enter関数"_s)
      << item("mnuStatement", "mnuStatementnowpc", u"nowpc関数(&N)"_s, "", "IMG13", u"nowpc関数"_s)
      << item("mnuStatement", "mnuStatementnowpt", u"nowpt関数(&O)"_s, "", "IMG15", u"nowpt関数"_s)
      << item("mnuStatement", "mnuStatementnowpk", u"nowpk関数(&W)"_s, "", "IMG14", u"nowpk関数"_s)
      << item("mnuStatement", "mnuStatementnowpa", u"nowpa関数(&P)"_s, "", "IMG11", u"nowpa関数"_s)
      << item("mnuStatement", "mnuStatementnowpb", u"nowpb関数(&B)"_s, "", "IMG12", u"nowpb関数"_s)
      << item("mnuStatement", "mnuStatementseltext", u"seltext関数(&S)"_s, "", "IMG16", u"seltext関数"_s)
      << item("mnuStatement", "mnuStatementseltextline", u"seltextline関数(&L)"_s, "", "IMG17",
              u"seltextline関数"_s)
      << item("mnuStatement", "mnuStatementmenubmp", u"menubmp関数(&M)..."_s, "", "IMG10", u"menubmp関数"_s)
      << item("mnuStatement", "mnuStatementtextin", u"textin関数(&T)..."_s, "", "IMG18", u"textin関数"_s)
      << item("mnuStatement", "mnuStatementword", u"word関数(&R)..."_s, "", "IMG19", u"word関数"_s)
      << item("mnuStatement", "mnuStatementComments", u"\u2019関数(&')..."_s, "", "IMG7", u"'関数"_s)
      << separator("mnuStatement", "mnuStatementsep1(0)")
      << item("mnuStatement", "mnuStatementEditInsert", u"挿入場所の追加(&I)..."_s)
      << separator("mnuStatement", "mnuStatementsep2")
      << item("mnuStatement", "mnuStatementOK", u"OK(&O)"_s)
      << item("mnuStatement", "mnuStatementCancel", u"キャンセル(&C)"_s);

    Command fileSelect;
    fileSelect.name = QStringLiteral("mnuFileSelect");
    fileSelect.kind = Kind::BarCommand;
    fileSelect.caption = u"ファイル指定(&S)"_s;
    t << fileSelect;

    t << menu("mnuSetting", u"設定(&E)"_s)
      << item("mnuSetting", "mnuSettingFont", u"フォントの設定(&F)..."_s)
      << check(item("mnuSetting", "mnuSettingSplash", u"スプラッシュウィンドウの表示(&S)"_s), true);

    t << menu("mnuHelp", u"ヘルプ(&H)"_s)
      << item("mnuHelp", "mnuHelpHelp", u"ヘルプの表示(&H)"_s, "F1")
      << item("mnuHelp", "mnuHelpVersion", u"バージョン情報(&V)..."_s)
      << separator("mnuHelp", "mnuHelpsep")
      << item("mnuHelp", "mnuHelpWindowDefoult", u"ウィンドウの位置・サイズをデフォルトにする(&W)"_s);
    return t;
}

// Hidden in command mode: the statement tools.
const QStringList PrefixedEditItems = {
    u"mnuEditCommentsCut"_s,  u"mnuEdittextinCut"_s,  u"mnuEditCommentsCopy"_s,
    u"mnuEdittextinCopy"_s,   u"mnuEditCommentsPaste"_s, u"mnuEdittextinPaste"_s,
};
const QStringList NeedSelection = {u"mnuEditCut"_s, u"mnuEditCopy"_s, u"mnuEditCommentsCut"_s,
                                   u"mnuEdittextinCut"_s, u"mnuEditCommentsCopy"_s, u"mnuEdittextinCopy"_s};
const QStringList NeedClipboardText = {u"mnuEditPaste"_s, u"mnuEditCommentsPaste"_s,
                                       u"mnuEdittextinPaste"_s};
// Disabled while the author places insertion targets.
const QStringList StatementBuilders = {
    u"mnuStatementComments"_s, u"mnuStatementDialog"_s,  u"mnuStatementEditInsert"_s,
    u"mnuStatementEnter"_s,    u"mnuStatementmenubmp"_s, u"mnuStatementnowpa"_s,
    u"mnuStatementnowpc"_s,    u"mnuStatementnowpb"_s,   u"mnuStatementnowpt"_s,
    u"mnuStatementnowpk"_s,    u"mnuStatementseltext"_s, u"mnuStatementseltextline"_s,
    u"mnuStatementtextin"_s,   u"mnuStatementword"_s,
};
const QStringList InsertionPlaceItems = {u"mnuStatementsep2"_s, u"mnuStatementOK"_s,
                                         u"mnuStatementCancel"_s};
const QStringList MenusOffWhilePlacing = {u"mnuFile"_s, u"mnuEdit"_s, u"mnuHelp"_s};

}  // namespace

const QList<Command> &table()
{
    static const QList<Command> t = makeTable();
    return t;
}

const Command *find(QStringView name)
{
    for (const Command &c : table())
        if (c.name == name)
            return &c;
    return nullptr;
}

const QStringList &toolbarLayout()
{
    static const QStringList layout = {
        u"mnuFileNew"_s,          u"mnuFileOpen"_s,          u"mnuFileSave"_s,
        QString(),
        u"mnuEditUndo"_s,
        QString(),
        u"mnuEditCut"_s,          u"mnuEditCommentsCut"_s,   u"mnuEdittextinCut"_s,
        u"mnuEditCopy"_s,         u"mnuEditCommentsCopy"_s,  u"mnuEdittextinCopy"_s,
        u"mnuEditPaste"_s,        u"mnuEditCommentsPaste"_s, u"mnuEdittextinPaste"_s,
        QString(),
        u"mnuStatementDialog"_s,  u"mnuStatementEnter"_s,    u"mnuStatementnowpc"_s,
        u"mnuStatementnowpt"_s,   u"mnuStatementnowpk"_s,    u"mnuStatementnowpa"_s,
        u"mnuStatementnowpb"_s,   u"mnuStatementseltext"_s,  u"mnuStatementseltextline"_s,
        u"mnuStatementmenubmp"_s, u"mnuStatementtextin"_s,   u"mnuStatementword"_s,
        u"mnuStatementComments"_s,
    };
    return layout;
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
    for (const Command &c : table())
        out.actions.insert(c.name, ActionState{});
    auto enable = [&](const QString &name, bool enabled) { out.actions[name].enabled = enabled; };
    auto show = [&](const QString &name, bool visible) { out.actions[name].visible = visible; };

    enable(u"mnuFileSave"_s, doc.hasFile());
    for (int k = 1; k <= 4; ++k)
        show(QStringLiteral("mnuFileRecent(%1)").arg(k), k <= s.recentCount);
    show(u"mnuFileSep2"_s, s.recentCount >= 1);

    if (s.editMenu) {
        for (const QString &name : NeedSelection)
            enable(name, s.editMenu->selection);
        for (const QString &name : NeedClipboardText)
            enable(name, s.editMenu->clipboardText);
    }

    // Command mode: a command shortcut has no use for statements.
    show(u"mnuStatement"_s, !doc.commandMode);
    for (const QString &name : PrefixedEditItems)
        show(name, !doc.commandMode);
    show(u"mnuEditsep5"_s, !doc.commandMode);
    show(u"mnuFileSelect"_s, doc.commandMode);

    // Insertion-place mode: only the editor, the statement menu's OK and
    // Cancel and the settings stay usable. The items of a disabled menu are
    // disabled with it, so their shortcuts (Ctrl+S, F1, ...) do not run.
    for (const QString &name : InsertionPlaceItems)
        show(name, doc.insertionPlaceMode);
    if (doc.insertionPlaceMode) {
        for (const Command &c : table())
            if (MenusOffWhilePlacing.contains(c.name) || MenusOffWhilePlacing.contains(c.menu))
                enable(c.name, false);
        for (const QString &name : StatementBuilders)
            enable(name, false);
    }

    out.toolbarVisible = !doc.insertionPlaceMode;
    out.statementButtonsVisible = !doc.commandMode;
    out.saveButtonTip = doc.hasFile() ? u"上書き保存"_s : u"名前を付けて保存"_s;
    return out;
}

}  // namespace Commands
