/*
 * Checks the command table that drives the main window's menus, toolbar and editor actions. The
 * states test builds a Situation with the local helper, asks Commands::states for the visibility
 * and enablement of every table row, the toolbar's visibility, the visibility of each of its 29
 * slots and the save button's tip, then compares each row against lists of hidden and disabled
 * names. The structural tests check that the main table has unique names, that each menu comes
 * before its items, and that ids are attached by kind. They also check the toolbar layout's
 * separators and button numbers, and that the editor table shares no name, shortcut or access
 * letter with the main table. The last test maps the extra settings onto the editor's check
 * states.
 */
#include "app/commandtable.h"

#include <QKeySequence>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using Commands::ActionState;

// Lets a QTest data column carry a Situation by value; without it addColumn<Commands::Situation>
// and QFETCH would not compile.
Q_DECLARE_METATYPE(Commands::Situation)

namespace {

// Every File menu row, the menu itself included; the insertion-place row expects all of these
// disabled together with the Edit, Help and builder lists.
const QStringList FileItems = {u"mnuFile"_s,       u"mnuFileNew"_s,       u"mnuFileOpen"_s,
                               u"mnuFileSave"_s,   u"mnuFileSaveAs"_s,    u"mnuFileSep1"_s,
                               u"mnuFileRecent(1)"_s, u"mnuFileRecent(2)"_s, u"mnuFileRecent(3)"_s,
                               u"mnuFileRecent(4)"_s, u"mnuFileSep2"_s,   u"mnuFileEnd"_s};
// Names must match the table exactly, odd capitalisation included, because states() looks rows up
// by their QString name.
const QStringList EditItems = {
    u"mnuEdit"_s,         u"mnuEditUndo"_s,         u"mnuEditsep4"_s,        u"mnuEditCut"_s,
    u"mnuEditCopy"_s,     u"mnuEditPaste"_s,        u"mnuEditDelete"_s,      u"mnuEditsep1"_s,
    u"mnuEditAllSelect"_s, u"mnuEditsep2"_s,        u"mnuEditHomeJump"_s,    u"mnuEditEndJump"_s,
    u"mnuEditsep3"_s,     u"mnuEditCommentsCut"_s,  u"mnuEdittextinCut"_s,   u"mnuEditCommentsCopy"_s,
    u"mnuEdittextinCopy"_s, u"mnuEditCommentsPaste"_s, u"mnuEdittextinPaste"_s, u"mnuEditsep5"_s,
    u"mnuEditJapan"_s,    u"mnuEditBigSize"_s};
// Disabled as a group in insertion-place mode, like FileItems and EditItems.
const QStringList HelpItems = {u"mnuHelp"_s, u"mnuHelpHelp"_s, u"mnuHelpVersion"_s, u"mnuHelpsep"_s,
                               u"mnuHelpWindowDefoult"_s};
// Statement builders: still visible in insertion-place mode but disabled there.
const QStringList StatementBuilders = {
    u"mnuStatementComments"_s, u"mnuStatementDialog"_s,  u"mnuStatementEditInsert"_s,
    u"mnuStatementEnter"_s,    u"mnuStatementmenubmp"_s, u"mnuStatementnowpa"_s,
    u"mnuStatementnowpc"_s,    u"mnuStatementnowpb"_s,   u"mnuStatementnowpt"_s,
    u"mnuStatementnowpk"_s,    u"mnuStatementseltext"_s, u"mnuStatementseltextline"_s,
    u"mnuStatementtextin"_s,   u"mnuStatementword"_s};
// Hidden in every row except insertion-place mode, where they are the only place-related rows left
// visible.
const QStringList PlacingItems = {u"mnuStatementsep2"_s, u"mnuStatementOK"_s, u"mnuStatementCancel"_s};
// With n recent entries the first n rows and the separator show. For example, recent = 2 hides
// only (3) and (4); recent = 0 hides all five names.
const QStringList RecentItems = {u"mnuFileRecent(1)"_s, u"mnuFileRecent(2)"_s, u"mnuFileRecent(3)"_s,
                                 u"mnuFileRecent(4)"_s, u"mnuFileSep2"_s};
// The first EditMenuFacts field is the selection: {false, …} disables these, {true, …} leaves them
// on.
const QStringList SelectionItems = {u"mnuEditCut"_s,         u"mnuEditCopy"_s,
                                    u"mnuEditCommentsCut"_s, u"mnuEdittextinCut"_s,
                                    u"mnuEditCommentsCopy"_s, u"mnuEdittextinCopy"_s};
// The second EditMenuFacts field is text on the clipboard: only {…, true} enables these.
const QStringList PasteItems = {u"mnuEditPaste"_s, u"mnuEditCommentsPaste"_s, u"mnuEdittextinPaste"_s};
// Added to the hidden list in both command-mode rows; mnuFileSelect is not in it, so those rows
// expect that item to show.
const QStringList CommandModeHidden = {u"mnuStatement"_s,         u"mnuEditCommentsCut"_s,
                                       u"mnuEdittextinCut"_s,     u"mnuEditCommentsCopy"_s,
                                       u"mnuEdittextinCopy"_s,    u"mnuEditCommentsPaste"_s,
                                       u"mnuEdittextinPaste"_s,   u"mnuEditsep5"_s};

// An empty file means the document has no path, which the rows pair with a disabled save and the
// save-as tip. Leaving edit at nullopt means the Edit menu was not opened, so no selection or
// paste item is expected to be disabled.
Commands::Situation situation(const QString &file, bool command, bool placing, int recent,
                              std::optional<Commands::EditMenuFacts> edit = std::nullopt)
{
    Commands::Situation s;
    s.document.filePath = file;
    s.document.commandMode = command;
    if (placing)
        s.document.placing = InsertionTargets::Chosen{};
    s.recentCount = recent;
    s.editMenu = edit;
    return s;
}

// Order-keeping set difference: a is taken by value, so the caller's list is untouched, and
// removeAll drops every copy. Example: RecentItems - {(1), Sep2} leaves {(2), (3), (4)}.
QStringList operator-(QStringList a, const QStringList &b)
{
    for (const QString &x : b)
        a.removeAll(x);
    return a;
}

}  // namespace

class tst_commandtable : public QObject
{
    Q_OBJECT
private slots:
    void states_data();
    void states();
    void tableHoldsEveryCommandOnce();
    void toolbarLayout();
    void editorTableHoldsEveryCommandOnceOnKeysOfItsOwn();
    void editorStates_data();
    void editorStates();
};

// Each row lists the names expected hidden and disabled; every other table row must be visible and
// enabled.
void tst_commandtable::states_data()
{
    QTest::addColumn<Commands::Situation>("situation");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<bool>("statementButtons");
    QTest::addColumn<QString>("saveTip");

    // Hidden whenever the document is not placing an insertion.
    const QStringList modeItems = PlacingItems + QStringList{u"mnuFileSelect"_s};
    // No path and no recent entries: all five recent rows are hidden and save is disabled.
    QTest::newRow("new document, as created")
        << situation({}, false, false, 0) << RecentItems + modeItems << QStringList{u"mnuFileSave"_s} << true
        << true << u"名前を付けて保存"_s;
    // Two recent entries, so the separator shows and only entries 3 and 4 are hidden.
    QTest::newRow("a file and two recent entries")
        << situation(u"/d/a.exs"_s, false, false, 2)
        << QStringList{u"mnuFileRecent(3)"_s, u"mnuFileRecent(4)"_s} + modeItems << QStringList{} << true << true
        << u"上書き保存"_s;
    QTest::newRow("four recent entries")
        << situation(u"/d/a.exs"_s, false, false, 4) << modeItems << QStringList{} << true << true
        << u"上書き保存"_s;
    // One recent entry: entries 2 to 4 stay hidden. The facts {false, false} disable both the
    // selection and the paste items.
    QTest::newRow("edit menu opened: no selection, no text on the clipboard")
        << situation(u"/d/a.exs"_s, false, false, 1, Commands::EditMenuFacts{false, false})
        << (RecentItems - QStringList{u"mnuFileRecent(1)"_s, u"mnuFileSep2"_s}) + modeItems
        << SelectionItems + PasteItems << true << true << u"上書き保存"_s;
    // A selection but no clipboard text: only the paste items are disabled, besides save for lack
    // of a path.
    QTest::newRow("edit menu opened: selection, a picture on the clipboard")
        << situation({}, false, false, 0, Commands::EditMenuFacts{true, false}) << RecentItems + modeItems
        << PasteItems + QStringList{u"mnuFileSave"_s} << true << true << u"名前を付けて保存"_s;
    QTest::newRow("edit menu opened: selection and text")
        << situation({}, false, false, 0, Commands::EditMenuFacts{true, true}) << RecentItems + modeItems
        << QStringList{u"mnuFileSave"_s} << true << true << u"名前を付けて保存"_s;
    // Command mode keeps the toolbar but hides the statement buttons (the fifth column is false).
    QTest::newRow("command mode")
        << situation(u"/d/cmd.exs"_s, true, false, 0) << RecentItems + PlacingItems + CommandModeHidden
        << QStringList{} << true << false << u"上書き保存"_s;
    QTest::newRow("command mode without a file")
        << situation({}, true, false, 0) << RecentItems + PlacingItems + CommandModeHidden
        << QStringList{u"mnuFileSave"_s} << true << false << u"名前を付けて保存"_s;
    // Placing hides the toolbar; it disables the File, Edit and Help menus and the builders, yet
    // shows the placing rows.
    QTest::newRow("insertion-place mode: File, Edit, Help and the builders off, settings on")
        << situation(u"/d/a.exs"_s, false, true, 1)
        << QStringList{u"mnuFileRecent(2)"_s, u"mnuFileRecent(3)"_s, u"mnuFileRecent(4)"_s, u"mnuFileSelect"_s}
        << FileItems + EditItems + HelpItems + StatementBuilders << false << true << u"上書き保存"_s;
}

// Compares the computed states with one data row.
void tst_commandtable::states()
{
    QFETCH(Commands::Situation, situation);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, disabled);
    QFETCH(bool, toolbar);
    QFETCH(bool, statementButtons);
    QFETCH(QString, saveTip);

    const Commands::States states = Commands::states(situation);
    // Exactly one entry per table row, so the result holds neither extra nor missing names.
    QCOMPARE(states.actions.size(), Commands::table().size());
    for (const Commands::Command &c : Commands::table()) {
        const ActionState expected{!hidden.contains(c.name), !disabled.contains(c.name)};
        // A missing name falls back to hidden and disabled, so it fails the comparison unless the
        // row expects exactly that.
        const ActionState actual = states.actions.value(c.name, ActionState{false, false});
        // The failure message gives the actual pair, so the wrong row and flag can be seen at
        // once.
        QVERIFY2(actual == expected,
                 qPrintable(QStringLiteral("%1: visible %2 enabled %3")
                                .arg(c.name)
                                .arg(actual.visible)
                                .arg(actual.enabled)));
    }
    QCOMPARE(states.toolbarVisible, toolbar);
    // Buttons 17 to 29 are the statement tools; the others always show.
    QCOMPARE(states.toolbarSlotsVisible.size(), 29);
    // Slot n sits at index n - 1; slots 1 to 16 must show in every row.
    for (int n = 1; n <= 29; ++n)
        QCOMPARE(states.toolbarSlotsVisible[n - 1], n < 17 || statementButtons);
    QCOMPARE(states.saveButtonTip, saveTip);
}

// Checks the main table's structure and its mapping from Commands::Id to rows.
void tst_commandtable::tableHoldsEveryCommandOnce()
{
    QSet<QString> names;
    for (const Commands::Command &c : Commands::table()) {
        // Tested before the insert, so a second row with the same name fails here.
        QVERIFY2(!names.contains(c.name), qPrintable(c.name));
        names.insert(c.name);
        // Every item belongs to a menu that stands before it.
        if (c.kind == Commands::Kind::Item || c.kind == Commands::Kind::Separator)
            QVERIFY2(names.contains(c.menu), qPrintable(c.name));
        // Items and bar commands run something; menus and separators nothing.
        QCOMPARE(c.id.has_value(), c.kind == Commands::Kind::Item || c.kind == Commands::Kind::BarCommand);
    }
    // The main table holds 62 rows in all.
    QCOMPARE(names.size(), 62);
    // Every command has its row: the recent entries share one, four times.
    for (int i = 0; i < int(Commands::Id::Count); ++i) {
        // Walks every id from 0 up to Count - 1; an id with no row gives a count of 0 and fails.
        const auto id = Commands::Id(i);
        const auto rows = std::count_if(Commands::table().cbegin(), Commands::table().cend(),
                                        [id](const Commands::Command &c) { return c.id == id; });
        // FileRecent is the only id with four rows, one per recent entry; every other id has one.
        QCOMPARE(rows, id == Commands::Id::FileRecent ? 4 : 1);
    }
}

// Checks the toolbar slots and which command each button press runs.
void tst_commandtable::toolbarLayout()
{
    const QList<const Commands::Command *> &layout = Commands::toolbarLayout();
    // 29 slots; separators are null pointers at positions 4, 6 and 16.
    QCOMPARE(layout.size(), 29);
    for (int n = 1; n <= layout.size(); ++n) {
        const bool separator = n == 4 || n == 6 || n == 16;
        QCOMPARE(!layout[n - 1], separator);
        if (separator)
            continue;
        const Commands::Command *c = layout[n - 1];
        // Every real button needs both a picture and a tooltip.
        QVERIFY2(!c->picture.isEmpty() && !c->toolTip.isEmpty(), qPrintable(c->name));
        // Each command appears in only one slot, and buttonNumber maps its id back to that slot's
        // 1-based number.
        QCOMPARE(layout.count(c), 1);
        QCOMPARE(Commands::buttonNumber(*c->id), n);
    }
    // The save button decides at the press; the others run their command.
    DocumentState noFile, withFile;
    withFile.filePath = u"/d/a.exs"_s;
    // Button 3 picks its command from the document at the press: save-as without a path, save with
    // one.
    QCOMPARE(Commands::buttonCommand(3, noFile), Commands::Id::FileSaveAs);
    QCOMPARE(Commands::buttonCommand(3, withFile), Commands::Id::FileSave);
    QCOMPARE(Commands::buttonCommand(1, noFile), Commands::Id::FileNew);
    // 0 is below the range, 4 is a separator and 30 is past the last slot, so none of them runs a
    // command.
    for (int none : {0, 4, 30})
        QCOMPARE(Commands::buttonCommand(none, withFile), std::nullopt);
    // The fixed entries of the text-insertion drop-down, in order.
    QCOMPARE(Commands::textinDropDown(), (QStringList{u"自分で指定"_s, u"線を挿入"_s, u"リンク"_s, u"その他"_s}));
}

void tst_commandtable::editorTableHoldsEveryCommandOnceOnKeysOfItsOwn()
{
    // Both tables name actions of one window, and their keys reach it
    // wherever it has the focus: no name and no key twice.
    QSet<QString> names;
    // Shortcuts from the main table; later checks compare editor keys as QKeySequence values, not
    // as strings.
    QList<QKeySequence> keys;
    for (const Commands::Command &c : Commands::table()) {
        names.insert(c.name);
        if (!c.shortcut.isEmpty())
            keys << QKeySequence::fromString(c.shortcut, QKeySequence::PortableText);
    }
    // The main table defines seven shortcuts.
    QCOMPARE(keys.size(), 7);
    // The caption is text without '&' followed by "(&X)", where X is a capital letter. In
    // "Foo(&L)" the size is 7, so at(5) is 'L'.
    const QRegularExpression accessKey(u"^[^&]+\\(&[A-Z]\\)$"_s);
    QList<QChar> accessKeys;
    for (const Commands::EditorCommand &c : Commands::editorTable()) {
        QVERIFY2(!names.contains(c.name), qPrintable(c.name));
        names.insert(c.name);
        // Editor rows have no menu, no picture and no recent entry.
        QVERIFY(c.menu.isEmpty() && c.picture.isEmpty() && c.recentEntry == 0);
        QVERIFY2(c.kind == Commands::Kind::Item || c.kind == Commands::Kind::Separator, qPrintable(c.name));
        // Only items carry an id; separators run nothing.
        QCOMPARE(c.id.has_value(), c.kind == Commands::Kind::Item);
        // A check entry shows a choice of the extra settings, and only it.
        QCOMPARE(c.checkable, c.choice != nullptr);
        if (c.kind == Commands::Kind::Separator)
            continue;
        // KeyAlone rows are reached only by their key: they need a shortcut and must have no
        // caption.
        if (c.rules & Commands::KeyAlone) {
            QVERIFY2(c.caption.isEmpty() && !c.shortcut.isEmpty(), qPrintable(c.name));
        } else {
            QVERIFY2(accessKey.match(c.caption).hasMatch(), qPrintable(c.caption));
            const QChar letter = c.caption.at(c.caption.size() - 2);
            QVERIFY2(!accessKeys.contains(letter), qPrintable(c.caption));
            accessKeys << letter;
        }
        if (c.shortcut.isEmpty())
            continue;
        const QKeySequence key = QKeySequence::fromString(c.shortcut, QKeySequence::PortableText);
        // The round trip ensures the string parses and is already in canonical portable form, so
        // comparing keys also compares the strings.
        QVERIFY2(!key.isEmpty() && key.toString(QKeySequence::PortableText) == c.shortcut, qPrintable(c.shortcut));
        QVERIFY2(!keys.contains(key), qPrintable(c.name + u' ' + c.shortcut));
        keys << key;
    }
    // The editor table adds ten shortcuts, none of them equal to a main-table key.
    QCOMPARE(keys.size(), 7 + 10);
    // Every command has its row, and is found by it.
    for (int i = 0; i < int(Commands::EditorId::Count); ++i) {
        const auto id = Commands::EditorId(i);
        const auto rows = std::count_if(Commands::editorTable().cbegin(), Commands::editorTable().cend(),
                                        [id](const Commands::EditorCommand &c) { return c.id == id; });
        QCOMPARE(rows, 1);
        // Commands::command(id) must return the row whose id is id.
        QCOMPARE(Commands::command(id).id, id);
    }
}

// Combinations of the three extra settings that the editor's check entries mirror.
void tst_commandtable::editorStates_data()
{
    QTest::addColumn<bool>("lineNumbers");
    QTest::addColumn<bool>("marks");
    QTest::addColumn<bool>("colours");
    QTest::newRow("as at the first start") << false << true << true;
    QTest::newRow("everything off") << false << false << false;
    QTest::newRow("line numbers on, marks off") << true << false << true;
}

void tst_commandtable::editorStates()
{
    QFETCH(bool, lineNumbers);
    QFETCH(bool, marks);
    QFETCH(bool, colours);
    ExtraSettings extra;
    extra.lineNumbers = lineNumbers;
    extra.problemMarks = marks;
    extra.colours = colours;
    // One state per editor row, keyed by name.
    const QHash<QString, Commands::EditorState> states = Commands::editorStates(extra);
    QCOMPARE(states.size(), Commands::editorTable().size());
    // Each check mark shows its choice; moving between the marks needs them
    // shown; the rest is always there.
    const QHash<QString, Commands::EditorState> expected = {
        {u"editorLineNumbers"_s, {true, lineNumbers}}, {u"editorColours"_s, {true, colours}},
        {u"problemMarks"_s, {true, marks}},            {u"nextProblem"_s, {marks, std::nullopt}},
        {u"previousProblem"_s, {marks, std::nullopt}}, {u"problemList"_s, {marks, std::nullopt}},
        {u"fixProblem"_s, {marks, std::nullopt}},      {u"completion"_s, {true, true}},
    };
    // Rows missing from expected must equal a default-built EditorState.
    for (const Commands::EditorCommand &c : Commands::editorTable())
        QVERIFY2(states.value(c.name) == expected.value(c.name, Commands::EditorState{}), qPrintable(c.name));
}

// Runs without an application object; the tests only query the tables.
QTEST_APPLESS_MAIN(tst_commandtable)
#include "tst_commandtable.moc"
