#include "editortools.h"

#include "app/frmGoToLine.h"
#include "documents/settingsstore.h"
#include "editor/editortext.h"
#include "editor/findbar.h"
#include "editor/linenumbermargin.h"
#include "statements/statementcolours.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTextBlock>
#include <QVBoxLayout>

EditorTools::EditorTools(QMainWindow *window, EditorText *editor, const Services &services)
    : m_window(window), m_editor(editor), m_services(services)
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

    // The actions belong to the window, so their keys work wherever it has
    // the focus (the find bar included), and the context menu shows them.
    for (const EditorMenu::Entry &e : EditorMenu::entries()) {
        auto *a = new QAction(e.caption, window);
        a->setObjectName(e.name);
        if (!e.shortcut.isEmpty())
            a->setShortcut(QKeySequence::fromString(e.shortcut, QKeySequence::PortableText));
        a->setCheckable(e.checkable);
        connect(a, e.checkable ? &QAction::toggled : &QAction::triggered, this,
                [this, id = e.id](bool checked) { run(id, checked); });
        window->addAction(a);
        m_actions.insert(e.id, a);
    }
    // F3 and Shift+F3 step through the matches, with the bar open or not.
    auto addStep = [&](const char *name, const char *key, bool forward) {
        auto *a = new QAction(window);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(QKeySequence::fromString(QLatin1String(key), QKeySequence::PortableText));
        connect(a, &QAction::triggered, this, [this, forward] {
            if (m_findBar->findText->text().isEmpty())
                m_findBar->openFind();
            else if (forward)
                m_findBar->findNext();
            else
                m_findBar->findPrevious();
        });
        window->addAction(a);
    };
    addStep("editorFindNext", "F3", true);
    addStep("editorFindPrevious", "Shift+F3", false);

    // Below the editor's own entries, before those of the statement aids.
    connect(m_editor, &EditorText::contextMenuOpening, this, &EditorTools::addContextMenuEntries);

    m_extra = SettingsStore(m_services.dataDir).readExtraSettings();
    apply();
}

EditorTools::~EditorTools() = default;

void EditorTools::addContextMenuEntries(QMenu *menu) const
{
    menu->addSeparator();
    for (const EditorMenu::Entry &e : EditorMenu::entries())
        menu->addAction(m_actions.value(e.id));
}

void EditorTools::run(EditorMenu::Id id, bool checked)
{
    switch (id) {
    case EditorMenu::Id::Find: m_findBar->openFind(); break;
    case EditorMenu::Id::Replace: m_findBar->openReplace(); break;
    case EditorMenu::Id::GoToLine: goToLine(); break;
    case EditorMenu::Id::LineNumbers: {
        ExtraSettings changed = m_extra;
        changed.lineNumbers = checked;
        setExtraSettings(changed);
        break;
    }
    case EditorMenu::Id::Colours: {
        ExtraSettings changed = m_extra;
        changed.colours = checked;
        setExtraSettings(changed);
        break;
    }
    }
}

void EditorTools::goToLine()
{
    const QTextDocument *doc = m_editor->document();
    frmGoToLine box(m_window, m_services.prompter, m_editor->textCursor().blockNumber() + 1, doc->blockCount());
    box.exec();
    if (!box.chosenLine())
        return;
    QTextCursor cursor(doc->findBlockByNumber(int(*box.chosenLine() - 1)));
    m_editor->setTextCursor(cursor);
    // In the middle of the view where it can be, not at its lower edge.
    m_editor->centerCursor();
    m_editor->setFocus();
}

void EditorTools::setExtraSettings(const ExtraSettings &settings)
{
    if (settings == m_extra)
        return;
    m_extra = settings;
    apply();
    // The file also holds choices that others own (the problem marks): only
    // this one's is put in.
    const SettingsStore store(m_services.dataDir);
    ExtraSettings onFile = store.readExtraSettings();
    onFile.lineNumbers = m_extra.lineNumbers;
    onFile.colours = m_extra.colours;
    store.writeExtraSettings(onFile);
}

void EditorTools::apply()
{
    m_lineNumbers->setShown(m_extra.lineNumbers);
    m_actions.value(EditorMenu::Id::LineNumbers)->setChecked(m_extra.lineNumbers);
    m_colours->setShown(m_extra.colours);
    m_actions.value(EditorMenu::Id::Colours)->setChecked(m_extra.colours);
}
