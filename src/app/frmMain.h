#pragma once

#include "app/commandtable.h"
#include "documents/settingsfile.h"
#include "documents/documentfile.h"
#include "documents/documentstate.h"
#include "documents/recentfiles.h"
#include "editor/editcommands.h"
#include "platform/services.h"

#include <QMainWindow>
#include <QHash>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class EditorText;
class MainToolbar;
class QAction;
class QLabel;
class QMenu;
class StatementHost;
class frmHelp;

// The program's one document window: menus, toolbar, the editor Text1 that
// is the whole document, and the status bar with the modified indicator and
// the byte count. It holds the document's state as one value and the
// recent-file entries; menus, toolbar and status bar are set from them in
// one place.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    // With a command line (the program's arguments) the window examines it
    // as it is created, at start-up: it may load a file, show the chooser or
    // the wizard before it returns. Without one it holds the start text.
    explicit frmMain(const Services &services, QWidget *parent = nullptr,
                     const std::optional<QStringList> &commandLine = std::nullopt);
    ~frmMain() override;

    // Start-up, in the loading order of the splash window.
    void applySettings(const Settings &settings);
    void applyFirstStartPlacement();
    Settings currentSettings() const;

    EditorText *editor() const { return Text1; }
    const DocumentState &documentState() const { return m_doc; }
    const QString &filePass() const { return m_doc.filePath; }
    bool isModified() const { return m_doc.modified; }
    void setModifiedIndicator(bool modified);
    bool saveEnabled() const { return m_doc.hasFile(); }
    bool commandMode() const { return m_doc.commandMode; }
    void enterCommandMode();
    void leaveCommandMode();
    bool insertionPlaceMode() const { return m_doc.insertionPlaceMode; }
    const RecentFiles &recentFiles() const { return m_recent; }
    frmHelp *helpWindow() const { return m_help; }

    // The command of a menu item by its name, as its Click runs it, whatever
    // the menus enable at the moment (the toolbar's way).
    void runCommand(const QString &name);
    // Toolbar1's ButtonClick and ButtonMenuClick.
    void toolbarButtonClick(int number);
    void openTextinOnPage(int n);

    // Document commands. The save commands answer whether the file was written.
    void FileOpen();
    bool FileSave();
    bool FileSaveAs();
    // The question before the text is replaced: false when the author cancelled.
    bool askSaveBeforeDiscard();
    void openRecent(int k);
    // Where a document to open comes from; each source reports failures its own way.
    // A listed file (command line, drop, the chooser) is loaded as it is:
    // command mode, the recent list and the dialogs' folder stay as they were.
    enum class OpenSource { Dialog, RecentEntry, Listed };
    bool openDocument(const QString &path, OpenSource source);

    // Files dropped onto the editor, in their order.
    void dropFiles(const QStringList &paths);
    // mnuFileNew: after the question, a blank page or the wizard.
    void newDocument();
    // The wizard, owned by owner; what it composes becomes the document.
    void runWizard(QWidget *owner);

    void showDefaultPlacement();
    void showHelp();

    // Design size and the layout rule's minimum, in twips.
    static constexpr int MinWidthTwips = 9510;
    static constexpr int MinHeightTwips = 7665;

signals:
    // The closing sequence has run to its end: the program ends now.
    void programEnded();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenus();
    void defineCommands();
    void createStatusBar();
    // Sets menus, toolbar and status bar from the document state, the
    // selection, the clipboard and the recent list.
    void refreshCommands();
    void setInsertionPlaceMode(bool on);
    void onTextChanged();
    void updateByteCount();
    void refreshRecentMenu();
    bool loadDocument(const QString &path, bool scanForCommand, DocumentFile::ReadResult *failure);
    void examineCommandLine(const QStringList &arguments);
    void warnAboutExtension(const QString &path);
    // One candidate is loaded at once, several are offered in the chooser.
    void loadCandidates(const QStringList &candidates);
    bool writeDocument(const QString &path);
    bool saveAsPath(const QString &path);
    bool writeSettingsFile();
    FileDialogRequest shortcutDialog(const QString &title, bool overwritePrompt) const;

    Services m_services;
    DocumentState m_doc;
    EditCommands m_edit{nullptr};
    std::unique_ptr<StatementHost> m_statements;
    RecentFiles m_recent;
    QString m_initialFolder;
    QHash<QString, QAction *> m_actions;                  // every menu entry by name
    QHash<QString, std::function<void()>> m_commands;     // what each one runs
    QHash<QString, Commands::ActionState> m_applied;      // what the menus show now
    std::optional<Commands::EditMenuFacts> m_editMenu;    // as the Edit menu last opened
    bool m_startingUp = false;  // the start-up examination of the command line is running

public:
    // Controls and menu items under their documented names.
    MainToolbar *Toolbar1 = nullptr;
    frmHelp *m_help = nullptr;  // made at the first F1
    EditorText *Text1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    std::array<QLabel *, 3> Panels{};  // panels 1 to 3

    QMenu *mnuFile = nullptr;
    QAction *mnuFileNew = nullptr;
    QAction *mnuFileOpen = nullptr;
    QAction *mnuFileSave = nullptr;
    QAction *mnuFileSaveAs = nullptr;
    QAction *mnuFileSep1 = nullptr;
    std::array<QAction *, 4> mnuFileRecent{};  // indices 1 to 4 at [0] to [3]
    QAction *mnuFileSep2 = nullptr;
    QAction *mnuFileEnd = nullptr;

    QMenu *mnuEdit = nullptr;
    QAction *mnuEditUndo = nullptr;
    QAction *mnuEditsep4 = nullptr;
    QAction *mnuEditCut = nullptr;
    QAction *mnuEditCopy = nullptr;
    QAction *mnuEditPaste = nullptr;
    QAction *mnuEditDelete = nullptr;
    QAction *mnuEditsep1 = nullptr;
    QAction *mnuEditAllSelect = nullptr;
    QAction *mnuEditsep2 = nullptr;
    QAction *mnuEditHomeJump = nullptr;
    QAction *mnuEditEndJump = nullptr;
    QAction *mnuEditsep3 = nullptr;
    QAction *mnuEditCommentsCut = nullptr;
    QAction *mnuEdittextinCut = nullptr;
    QAction *mnuEditCommentsCopy = nullptr;
    QAction *mnuEdittextinCopy = nullptr;
    QAction *mnuEditCommentsPaste = nullptr;
    QAction *mnuEdittextinPaste = nullptr;
    QAction *mnuEditsep5 = nullptr;
    QAction *mnuEditJapan = nullptr;
    QAction *mnuEditBigSize = nullptr;

    QMenu *mnuStatement = nullptr;
    QAction *mnuStatementDialog = nullptr;
    QAction *mnuStatementEnter = nullptr;
    QAction *mnuStatementnowpc = nullptr;
    QAction *mnuStatementnowpt = nullptr;
    QAction *mnuStatementnowpk = nullptr;
    QAction *mnuStatementnowpa = nullptr;
    QAction *mnuStatementnowpb = nullptr;
    QAction *mnuStatementseltext = nullptr;
    QAction *mnuStatementseltextline = nullptr;
    QAction *mnuStatementmenubmp = nullptr;
    QAction *mnuStatementtextin = nullptr;
    QAction *mnuStatementword = nullptr;
    QAction *mnuStatementComments = nullptr;
    QAction *mnuStatementsep1 = nullptr;  // "mnuStatementsep1(0)"
    QAction *mnuStatementEditInsert = nullptr;
    QAction *mnuStatementsep2 = nullptr;
    QAction *mnuStatementOK = nullptr;
    QAction *mnuStatementCancel = nullptr;

    QAction *mnuFileSelect = nullptr;

    QMenu *mnuSetting = nullptr;
    QAction *mnuSettingFont = nullptr;
    QAction *mnuSettingSplash = nullptr;

    QMenu *mnuHelp = nullptr;
    QAction *mnuHelpHelp = nullptr;
    QAction *mnuHelpVersion = nullptr;
    QAction *mnuHelpsep = nullptr;
    QAction *mnuHelpWindowDefoult = nullptr;
};
