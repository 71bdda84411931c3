#pragma once

#include "documents/extrasettings.h"
#include "editor/editormenu.h"
#include "platform/services.h"

#include <QHash>
#include <QObject>
#include <memory>

class EditorText;
class FindBar;
class LineNumberMargin;
class StatementColours;
class QAction;
class QMainWindow;
class QMenu;
class QWidget;

// What the main window adds to its editor beyond its own menus:
// the find bar below it, the line-number margin, going to a line, and the
// entries below Qt's own in the editor's context menu that run them, with
// their keys. Its choices are kept in the extra settings file, written as
// soon as one changes.
class EditorTools : public QObject
{
    Q_OBJECT
public:
    EditorTools(QMainWindow *window, EditorText *editor, const Services &services);
    ~EditorTools() override;

    // The editor with the find bar below it: the window's central widget.
    QWidget *pane() const { return m_pane; }
    FindBar *findBar() const { return m_findBar; }
    LineNumberMargin *lineNumbers() const { return m_lineNumbers; }
    StatementColours *colours() const { return m_colours; }
    QAction *action(EditorMenu::Id id) const { return m_actions.value(id); }

    // A context-menu entry as choosing it runs it.
    void run(EditorMenu::Id id, bool checked = false);
    // Asks for a line and puts the caret at its start.
    void goToLine();

    // Our entries, added to the editor's context menu as it opens.
    void addContextMenuEntries(QMenu *menu) const;

    const ExtraSettings &extraSettings() const { return m_extra; }
    // Shows the choices and keeps them in the file.
    void setExtraSettings(const ExtraSettings &settings);

private:
    void apply();

    QMainWindow *m_window;
    EditorText *m_editor;
    Services m_services;
    QWidget *m_pane = nullptr;
    FindBar *m_findBar = nullptr;
    LineNumberMargin *m_lineNumbers = nullptr;
    StatementColours *m_colours = nullptr;
    QHash<EditorMenu::Id, QAction *> m_actions;
    ExtraSettings m_extra;
};
