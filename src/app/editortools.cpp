// The find bar, line numbers, colours and statement aids put beside the
// editor, and its context menu's commands run in their one switch.
#include "editortools.h"

#include "app/frmGoToLine.h"
#include "documents/extrasettingsstore.h"
#include "editor/editortext.h"
#include "editor/findbar.h"
#include "editor/linenumbermargin.h"
#include "editor/problemmarks.h"
#include "statements/problemfixer.h"
#include "statements/problemlist.h"
#include "statements/statementaids.h"
#include "statements/statementcolours.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QTextBlock>
#include <QVBoxLayout>

// Builds a pane with the editor stretched to fill it and the find bar below, then one window
// action per table entry that has an id.
EditorTools::EditorTools(QMainWindow *window, EditorText *editor, const Services &services,
                         ExtraSettingsStore &extra)
    : m_window(window), m_editor(editor), m_services(services), m_extra(extra)
{
    m_pane = new QWidget(window);
    m_pane->setObjectName(QStringLiteral("EditorPane"));
    auto *layout = new QVBoxLayout(m_pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(editor, 1);
    m_findBar = new FindBar(editor, m_pane);
    layout->addWidget(m_findBar);
    m_lineNumbers = new LineNumberMargin(editor);
    m_colours = new StatementColours(editor);
    m_aids = new StatementAids(window, editor, extra);
    // Index 1 puts the problem list between the editor (index 0) and the find bar, which was added
    // after it.
    layout->insertWidget(1, m_aids->problemList());

    // The actions belong to the window, so their keys work wherever it has
    // the focus (the find bar included), and the context menu shows them.
    for (const Commands::EditorCommand &c : Commands::editorTable()) {
        // Entries without an id, such as separators, get no action; each id maps to one action,
        // and a later entry with the same id would replace the earlier one in m_actions.
        if (!c.id)
            continue;
        auto *a = new QAction(c.caption, window);
        a->setObjectName(c.name);
        if (!c.shortcut.isEmpty())
            a->setShortcut(QKeySequence::fromString(c.shortcut, QKeySequence::PortableText));
        a->setShortcutVisibleInContextMenu(true);
        a->setCheckable(c.checkable);
        // Triggered, not toggled: a check mark set from the settings runs nothing.
        connect(a, &QAction::triggered, this, [this, &c](bool checked) { run(c, checked); });
        window->addAction(a);
        m_actions.insert(*c.id, a);
    }
    connect(m_editor, &EditorText::contextMenuOpening, this, &EditorTools::addContextMenuEntries);
    connect(&m_extra, &ExtraSettingsStore::changed, this, &EditorTools::showExtraSettings);
    // Run once here so the margin, colours, enabling and check marks match the settings before any
    // change is reported.
    showExtraSettings();
}

EditorTools::~EditorTools() = default;

void EditorTools::addContextMenuEntries(QMenu *menu) const
{
    // The fixer's entries for the point where the menu was asked come first, then the table's
    // entries in table order.
    m_aids->fixer()->addMenuEntries(menu, m_editor->contextMenuPoint());
    for (const Commands::EditorCommand &c : Commands::editorTable()) {
        if (c.kind == Commands::Kind::Separator)
            menu->addSeparator();
        else if (c.id && !(c.rules & Commands::KeyAlone))
            menu->addAction(m_actions.value(*c.id));
    }
}

void EditorTools::run(const Commands::EditorCommand &c, bool checked)
{
    using Commands::EditorId;
    // An entry without an id runs nothing.
    if (!c.id)
        return;
    switch (*c.id) {
    case EditorId::Find: m_findBar->openFind(); break;
    case EditorId::Replace: m_findBar->openReplace(); break;
    case EditorId::GoToLine: goToLine(); break;
    case EditorId::LineNumbers:
    case EditorId::Colours:
    case EditorId::ProblemMarks:
    // The four setting commands store the action's new check state under the entry's choice; the
    // margin and colours follow when the store reports the change to showExtraSettings.
    case EditorId::Completion: m_extra.set(c.choice, checked); break;
    case EditorId::FixProblem: m_aids->fixer()->fixAtCaret(); break;
    case EditorId::ProblemList: m_aids->problemList()->open(); break;
    case EditorId::NextProblem: m_aids->marks()->next(); break;
    case EditorId::PreviousProblem: m_aids->marks()->previous(); break;
    case EditorId::Preview: m_aids->showPreview(); break;
    case EditorId::FindNext: m_findBar->findAgain(true); break;
    case EditorId::FindPrevious: m_findBar->findAgain(false); break;
    // Count runs nothing; naming it keeps every enumerator handled by the switch.
    case EditorId::Count: break;
    }
}

void EditorTools::goToLine()
{
    const QTextDocument *doc = m_editor->document();
    frmGoToLine box(m_window, m_services.prompter, m_editor->textCursor().blockNumber() + 1, doc->blockCount());
    box.exec();
    // No chosen line, as after a cancel, leaves the caret where it was.
    if (!box.chosenLine())
        return;
    QTextCursor cursor(doc->findBlockByNumber(int(*box.chosenLine() - 1)));
    m_editor->setTextCursor(cursor);
    // In the middle of the view where it can be, not at its lower edge.
    m_editor->centerCursor();
    m_editor->setFocus();
}

void EditorTools::showExtraSettings()
{
    const ExtraSettings &now = m_extra.settings();
    m_lineNumbers->setShown(now.lineNumbers);
    m_colours->setShown(now.colours);
    // States are looked up by command name; a name missing from the hash gives a
    // default-constructed state.
    const QHash<QString, Commands::EditorState> states = Commands::editorStates(now);
    for (const Commands::EditorCommand &c : Commands::editorTable()) {
        if (!c.id)
            continue;
        QAction *a = m_actions.value(*c.id);
        const Commands::EditorState state = states.value(c.name);
        a->setEnabled(state.enabled);
        // Only a state that carries a check value sets the mark; setChecked does not emit
        // triggered, so no command runs.
        if (state.checked)
            a->setChecked(*state.checked);
    }
}
