#pragma once

#include "app/commandtable.h"
#include "platform/services.h"

#include <QHash>
#include <QObject>

// What the main window adds to its editor beyond its own menus: the find
// bar below it, the line-number margin, the statements in colour, going to
// a line, the statement aids, and the commands of the editor's context menu
// that run them, with their keys. The entries are made from their table and
// show the extra settings as they are now.

class EditorText;
class ExtraSettingsStore;
class FindBar;
class LineNumberMargin;
class StatementAids;
class StatementColours;
class QAction;
class QMainWindow;
class QMenu;
class QWidget;

class EditorTools : public QObject
{
    Q_OBJECT
public:
    EditorTools(QMainWindow *window, EditorText *editor, const Services &services, ExtraSettingsStore &extra);
    ~EditorTools() override;

    // The editor with the find bar below it: the window's central widget.
    QWidget *pane() const { return m_pane; }
    FindBar *findBar() const { return m_findBar; }
    LineNumberMargin *lineNumbers() const { return m_lineNumbers; }
    StatementColours *colours() const { return m_colours; }
    StatementAids *statementAids() const { return m_aids; }
    QAction *action(Commands::EditorId id) const { return m_actions.value(id); }

    // A context-menu command as choosing it (or its key) runs it; checked is
    // the check it is given.
    void run(const Commands::EditorCommand &command, bool checked = false);
    // Asks for a line and puts the caret at its start.
    void goToLine();

    // Our entries, added below Qt's own to the editor's context menu as it opens.
    void addContextMenuEntries(QMenu *menu) const;

private:
    // Margin, colours, check marks and enabling from the extra settings.
    void showExtraSettings();

    QMainWindow *m_window;
    EditorText *m_editor;
    Services m_services;
    ExtraSettingsStore &m_extra;
    QWidget *m_pane = nullptr;
    FindBar *m_findBar = nullptr;
    LineNumberMargin *m_lineNumbers = nullptr;
    StatementColours *m_colours = nullptr;
    StatementAids *m_aids = nullptr;  // the window's child
    QHash<Commands::EditorId, QAction *> m_actions;
};
