#pragma once

#include "documents/documentfile.h"
#include "documents/documentstate.h"
#include "documents/fileidentity.h"
#include "documents/recoveryjournal.h"
#include "documents/recentfiles.h"
#include "platform/services.h"

#include <QObject>
#include <QStringList>
#include <memory>

class DocumentJournal;
class EditorText;
class QWidget;

// The owner of the document: its state (file, modified, command mode, the
// insertion targets being placed), the recent-file entries and the folder the
// file dialogs start in. It runs every document operation (open, save, save
// as, the save questions, recent entries, the command line, drops, new
// documents) through the services and the editor, and tells the window when
// the state changed; the window never changes the state itself.
//
// Unsaved edits are kept in a recovery journal until they are saved or given
// up, and the file is watched for changes by other programs between a read
// and the next write (that part of the owner is in documentsafety.cpp). Whatever else must happen around the document's life
// hooks in through aboutToReplaceText() and saved(), which every
// replacement and every successful write pass through.
class DocumentSession : public QObject
{
    Q_OBJECT
public:
    // Dialogs (chooser, method dialog, wizard) are owned by window.
    DocumentSession(QWidget *window, EditorText *editor, const Services &services);
    ~DocumentSession() override;

    const DocumentState &state() const { return m_doc; }
    const QString &filePass() const { return m_doc.filePath; }
    bool isModified() const { return m_doc.modified; }
    bool saveEnabled() const { return m_doc.hasFile(); }
    bool commandMode() const { return m_doc.commandMode; }
    bool insertionPlaceMode() const { return m_doc.insertionPlaceMode(); }
    const RecentFiles &recentFiles() const { return m_recent; }
    const QString &initialFolder() const { return m_initialFolder; }

    // What BRVN.ini brought back.
    void restore(const RecentFiles &recent, const QString &initialFolder);

    // The author edited the text.
    void textEdited();
    // The text counts as edited or as saved (loads, tests).
    void setModified(bool modified);
    void enterCommandMode();
    void leaveCommandMode();
    // Insertion-place mode: the chosen targets wait for the menu's OK or
    // Cancel; endPlacing() gives them back and leaves the mode.
    void beginPlacing(const InsertionTargets::Chosen &targets);
    std::optional<InsertionTargets::Chosen> endPlacing();

    // The save commands answer whether the file was written.
    void FileOpen();
    bool FileSave();
    bool FileSaveAs();
    // The question before the text is replaced: false when the author cancelled.
    bool askSaveBeforeDiscard();
    // The question when the program closes: false keeps it open.
    bool askSaveBeforeClosing();
    void openRecent(int k);

    // Where a document to open comes from; each source reports failures its
    // own way. A listed file (command line, drop, the chooser) is loaded as
    // it is: command mode, the recent list and the dialogs' folder stay as
    // they were.
    enum class OpenSource { Dialog, RecentEntry, Listed };
    bool openDocument(const QString &path, OpenSource source);
    bool openDocument(const FilePath &path, OpenSource source);

    // The start-up examination of the program's arguments: one file is
    // loaded, several offered in the chooser, none start the wizard.
    void examineCommandLine(const QStringList &arguments);
    // At start-up, before anything else is loaded: work that an earlier run
    // left unsaved is offered back. True when a document was restored.
    bool offerRecovery();
    // The window became active: a file changed by another program while
    // the document has no edits is offered to be read again.
    void checkOutsideChange();
    // The program ends without questions (a desktop logging out): unsaved
    // edits stay in the journal for the next start.
    void keepForRecovery();
    // The program closes after its questions: edits not saved were given up.
    void closeNormally();
    QString journalPath() const;

    // Files dropped onto the editor, in their order.
    void dropFiles(const QStringList &paths);
    // mnuFileNew: after the question, a blank page or the wizard.
    void newDocument();
    // The wizard, owned by owner; what it composes becomes the document.
    void runWizard(QWidget *owner);

signals:
    // The state changed.
    void stateChanged();
    // The recent-file entries changed.
    void recentChanged();
    // The editor's text is about to be replaced as a whole.
    void aboutToReplaceText();
    // The document was written to path.
    void saved(const QString &path);

private:
    // takeCopy: a copy that a cut save left is taken without asking.
    bool loadDocument(const FilePath &path, bool scanForCommand, DocumentFile::ReadResult *failure,
                      bool takeCopy = false);
    void replaceText(const QString &text);
    void warnAboutExtension(const QString &path);
    void loadCandidates(const QStringList &candidates);
    bool writeDocument(const FilePath &path);
    // The document's file; its text form is the state's FilePass.
    void setFile(const FilePath &path);
    bool saveOrSaveAs();
    FileDialogRequest shortcutDialog(const QString &title, bool overwritePrompt) const;
    void setCommandMode(bool on);
    void markUnmodified();
    bool restore(const RecoveryJournal::Found &found);
    bool restore(const DocumentFile::LeftoverCopy &copy);
    // Work no document could hold, length bytes of source from offset,
    // saved as a file the author chooses (name proposed): true once it is written.
    bool saveElsewhere(const FilePath &source, qint64 offset, qint64 length, const QString &name);
    // Before the document's own file is written: false when the author
    // would rather not overwrite another program's changes.
    bool mayOverwrite(const FilePath &path);
    // Before a file is opened: false when another running copy has it open
    // and the author would rather not open it twice.
    bool mayOpenHeld(const FilePath &path);
    // The file's mark for other running copies follows the document's path.
    void markOpenFile();

    QWidget *m_window;
    EditorText *m_editor;
    Services m_services;
    QString m_processKey;
    FilePath m_markedPath;  // the file other running copies are told is open here
    FilePath m_file;        // the document's file, as the file system names it
    DocumentState m_doc;
    RecentFiles m_recent;
    QString m_initialFolder;
    bool m_startingUp = false;  // the start-up examination of the command line is running
    std::unique_ptr<DocumentJournal> m_journal;
    FileIdentity m_identity;  // the file as last read or written
    FileIdentity m_declined;  // a change the author chose not to read again
};
