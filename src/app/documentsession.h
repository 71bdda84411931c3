#pragma once

#include "app/changewatch.h"
#include "app/documentopening.h"
#include "app/openfilemarks.h"
#include "documents/documentfile.h"
#include "documents/documentstate.h"
#include "documents/recoveryjournal.h"
#include "documents/recentfiles.h"
#include "platform/services.h"

#include <QObject>
#include <QStringList>
#include <memory>

// The owner of the document: its state (file, modified, command mode, the
// insertion targets being placed), the recent-file entries and the folder the
// file dialogs start in. It runs every document operation (open, save, save
// as, the save questions, recent entries, the command line, drops, new
// documents) through the services and the editor's text, and tells the
// window when the state changed; the window never changes the state itself.
// It needs no window: what it asks the author goes through the services.
//
// Its safety work is done by parts of its own: the recovery journal keeps
// unsaved edits until they are saved or given up, the change watch notices
// other programs' changes to the file between a read and the next write,
// the open-file marks tell other running copies, and the recovery offer
// brings back at start what an earlier run left. Whatever else must happen
// around the document's life hooks in through aboutToReplaceText() and
// saved(), which every replacement and every successful write pass through.
// The editor tells it of every edit itself.

class DocumentJournal;
class DocumentText;

class DocumentSession : public QObject
{
    Q_OBJECT
public:
    DocumentSession(DocumentText *editor, const Services &services);
    ~DocumentSession() override;

    const DocumentState &state() const { return m_doc; }
    const QString &filePass() const { return m_doc.filePath; }
    const FilePath &file() const { return m_file; }
    bool isModified() const { return m_doc.modified; }
    bool saveEnabled() const { return m_doc.hasFile(); }
    bool commandMode() const { return m_doc.commandMode; }
    bool insertionPlaceMode() const { return m_doc.insertionPlaceMode(); }
    const RecentFiles &recentFiles() const { return m_recent; }
    const QString &initialFolder() const { return m_initialFolder; }

    // What BRVN.ini brought back.
    void restore(const RecentFiles &recent, const QString &initialFolder);

    // The text counts as edited or as saved (loads, tests).
    void setModified(bool modified);
    void enterCommandMode() { setCommandMode(true); }
    void leaveCommandMode() { setCommandMode(false); }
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

    using OpenSource = DocumentOpening::Source;
    bool openDocument(const FilePath &path, OpenSource source);

    // The start-up examination of the files the command line names: one
    // file is loaded, several offered in the chooser, none start the wizard.
    void examineCommandLine(const QList<FilePath> &files);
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
    void dropFiles(const QList<FilePath> &paths);
    // mnuFileNew: after the question, a blank page or the wizard.
    void newDocument();
    // The wizard; what it composes becomes the document.
    void runWizard();

signals:
    // The state changed.
    void stateChanged();
    // The recent-file entries changed.
    void recentChanged();
    // The editor's text is about to be replaced as a whole.
    void aboutToReplaceText();
    // The document was written to path.
    void saved(const QString &path);
    // Whether unsaved work is being kept, said in a bar the window shows
    // (a box would take the keys typed while it appears): notKept true
    // with the reason's whole text, false once it is kept again.
    void journalNotice(bool notKept, const QString &text);

private:
    // The author edited the text.
    void textEdited();
    // takeCopy: a copy that a cut save left is taken without asking; read:
    // the file's bytes, when they were read already.
    bool loadDocument(const FilePath &path, bool scanForCommand, DocumentFile::ReadResult *failure,
                      bool takeCopy = false, std::optional<QByteArray> read = std::nullopt);
    bool openDocument(const FilePath &path, OpenSource source, std::optional<QByteArray> read);
    // The one way a whole text goes into the editor, a file's or a
    // journal's; true when a scanned text holds the command statement.
    bool putIntoEditor(const DocumentOpening::Incoming &incoming, bool scanForCommand);
    void becomeTheDocument(const DocumentOpening::Opening &o);

    void replaceText(const QString &text);
    void warnAboutExtension(const FilePath &path);
    void loadCandidates(const QList<FilePath> &candidates);
    bool writeDocument(const FilePath &path);
    bool saveOrSaveAs();
    FileDialogRequest shortcutDialog(const QString &title, bool overwritePrompt) const;
    void setCommandMode(bool on);
    void markUnmodified();
    // The document's file; its text form is the state's FilePass, and the
    // open-file mark follows it.
    void setFile(const FilePath &path);
    bool restore(const RecoveryJournal::Found &found);
    bool restore(const LeftoverCopies::Copy &copy);
    // Work no document could hold, length bytes of source from offset,
    // saved as a file the author chooses (name proposed): true once it is written.
    bool saveElsewhere(const FilePath &source, qint64 offset, qint64 length, const QString &name);

    DocumentText *m_editor;
    Services m_services;
    QString m_processKey;
    DocumentState m_doc;
    FilePath m_file;  // the document's file, as the file system names it
    RecentFiles m_recent;
    QString m_initialFolder;
    bool m_startingUp = false;  // the start-up examination of the command line is running
    std::unique_ptr<DocumentJournal> m_journal;
    LeftoverCopies m_copies;
    FilePath m_declinedCopy;  // the file whose leftover copy the author chose not to take
    ChangeWatch m_watch;
    OpenFileMarks m_marks;
};
