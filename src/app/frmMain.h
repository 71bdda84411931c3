#pragma once

#include "app/commandtable.h"
#include "documents/settingsfile.h"
#include "editor/editcommands.h"
#include "platform/services.h"

#include <QMainWindow>
#include <QHash>
#include <array>
#include <memory>
#include <optional>

// The program's one document window: menus and toolbar built from the
// command table, the editor Text1 that is the whole document, and the status
// bar with the modified indicator and the byte count. The document belongs
// to its session; the window runs the commands and sets menus, toolbar and
// status bar from the session's state in one place.

class DocumentSession;
class EditorTools;
class EditorText;
class ExtraSettingsStore;
class MainToolbar;
class QAction;
class QLabel;
class QMenu;
class StatementAids;
class StatementHost;
class frmHelp;
class JournalNotice;

class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    // The window holds the start text until its session examines the
    // start-up's files.
    explicit frmMain(const Services &services, QWidget *parent = nullptr);
    ~frmMain() override;

    // Start-up, in the loading order of the splash window.
    void applySettings(const Settings &settings);
    void applyFirstStartPlacement();
    Settings currentSettings() const;
    // The editor's font, as settings and the font dialog give it.
    void setEditorFont(const QFont &font);

    EditorText *editor() const { return Text1; }
    DocumentSession *session() const { return m_session.get(); }
    frmHelp *helpWindow() const { return m_help; }
    StatementAids *statementAids() const { return m_aids; }
    EditorTools *editorTools() const { return m_tools.get(); }
    ExtraSettingsStore *extraSettings() const { return m_extra.get(); }
    JournalNotice *journalNotice() const { return m_journalNotice; }

    // A command as its menu item runs it, whatever the menus enable at the
    // moment (the toolbar's way).
    void run(const Commands::Command &command, bool checked = false);
    // Toolbar1's ButtonClick and ButtonMenuClick.
    void toolbarButtonClick(int number);
    void openTextinOnPage(int n);

    void showDefaultPlacement();
    void showHelp();
    // The closing sequence without its questions, for a desktop that ends
    // the program (SIGTERM, SIGHUP): settings written, unsaved edits kept
    // for the next start instead of written over the file.
    void endWithoutQuestions();

    // Design size and the layout rule's minimum, in twips.
    static constexpr int MinWidthTwips = 9510;
    static constexpr int MinHeightTwips = 7665;

signals:
    // The closing sequence has run to its end: the program ends now.
    void programEnded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenus();
    void createStatusBar();
    // Sets menus, toolbar and status bar from the document state, what the
    // Edit menu saw and the recent list.
    void refreshCommands();
    // The recent entries' captions, from the session's list.
    void showRecentFiles();
    void updateByteCount();

    Services m_services;
    EditCommands m_edit{nullptr};
    std::unique_ptr<StatementHost> m_statements;
    std::unique_ptr<DocumentDialogs> m_documentDialogs;  // when the services bring none
    std::unique_ptr<Hourglass> m_hourglass;              // when the services bring none
    std::unique_ptr<DocumentSession> m_session;
    std::unique_ptr<ExtraSettingsStore> m_extra;          // the choices of BRVNExtra.ini
    std::unique_ptr<EditorTools> m_tools;                 // find bar, line numbers, the aids, the context menu
    QHash<QString, QAction *> m_actions;                  // every menu entry by name
    QHash<QString, Commands::ActionState> m_applied;      // what the menus show now
    std::optional<Commands::EditMenuFacts> m_editMenu;    // as the Edit menu last opened
    bool m_splash = true;                                 // the splash setting's check
    QFont m_editorFont;                                   // the editor's font as set
    frmHelp *m_help = nullptr;                            // made at the first F1
    JournalNotice *m_journalNotice = nullptr;             // whether unsaved work is kept
    StatementAids *m_aids = nullptr;                      // marks and preview, made by the tools

public:
    // The window's controls by name; menu entries are found by their
    // objectName, the name of their row in the command table.
    MainToolbar *Toolbar1 = nullptr;
    EditorText *Text1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    std::array<QLabel *, 3> Panels{};  // panels 1 to 3
};
