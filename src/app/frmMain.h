#pragma once

#include "app/settingsfile.h"
#include "documents/documentfile.h"
#include "documents/recentfiles.h"
#include "editor/editcommands.h"
#include "platform/services.h"

#include <QMainWindow>
#include <array>

class EditorText;
class QAction;
class QLabel;
class QMenu;
class QToolBar;

// The program's one document window: menus, toolbar, the editor Text1 that
// is the whole document, and the status bar with the modified indicator and
// the byte count. It holds the document's state (FilePass, save enabled,
// command mode) and the recent-file entries.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(const Services &services, QWidget *parent = nullptr);

    // Start-up, in the loading order of the splash window.
    void applySettings(const Settings &settings);
    void applyFirstStartPlacement();
    Settings currentSettings() const;

    EditorText *editor() const { return Text1; }
    const QString &filePass() const { return FilePass; }
    bool isModified() const;
    void setModifiedIndicator(bool modified);
    bool saveEnabled() const;
    bool commandMode() const;
    void enterCommandMode();
    void leaveCommandMode();
    const RecentFiles &recentFiles() const { return m_recent; }
    QString initialFolder() const { return m_initialFolder; }

    // Document commands. The save commands answer whether the file was written.
    void FileOpen();
    bool FileSave();
    bool FileSaveAs();
    // The question before the text is replaced: false when the author cancelled.
    bool askSaveBeforeDiscard();
    void openRecent(int k);
    // Where a document to open comes from; each source reports failures its own way.
    enum class OpenSource { Dialog, RecentEntry };
    bool openDocument(const QString &path, OpenSource source);

    // Statements typed at the caret, passing the editor's input filters.
    void typeStatement(const QString &sequence);
    void showNumberDialog(bool word);
    void insertComment();
    // The textin builder, opened with the editor's selection or on page N (1 to 4).
    void openTextinWithSelection();
    void openTextinOnPage(int n);
    void FileSelect();
    EditCommands &editCommands() { return m_edit; }
    void updateEditMenu();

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

private:
    void createMenus();
    void createStatusBar();
    void connectEditAndStatementMenus();
    void runTextin(class frmtextin &builder);
    void onTextChanged();
    void updateByteCount();
    void refreshRecentMenu();
    bool loadWithCommandScan(const QString &path, DocumentFile::ReadResult *failure);
    bool writeDocument(const QString &path);
    bool saveAsPath(const QString &path);
    bool writeSettingsFile();
    FileDialogRequest shortcutDialog(const QString &title, bool overwritePrompt) const;

    Services m_services;
    EditCommands m_edit{nullptr};
    RecentFiles m_recent;
    QString m_initialFolder;

public:
    // Controls and menu items under their documented names.
    QToolBar *Toolbar1 = nullptr;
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

private:
    QString FilePass;
};
