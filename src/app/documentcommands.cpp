// frmMain's document commands: opening (dialog, recent entry, command line,
// drop), saving, the save question before the text is replaced, and new
// documents. The window itself and its wiring are in frmMain.cpp.
#include "app/frmMain.h"

#include "app/frmFileList.h"
#include "app/frmFileNew.h"
#include "app/frmNewShortCut.h"
#include "documents/commandline.h"
#include "documents/messages.h"
#include "documents/vocabulary.h"
#include "editor/documentsave.h"
#include "editor/editortext.h"
#include "widgets/waitcursor.h"


namespace {

QString escapeAmpersands(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

// ---- files -----------------------------------------------------------------

FileDialogRequest frmMain::shortcutDialog(const QString &title, bool overwritePrompt) const
{
    FileDialogRequest r;
    r.title = title;
    r.filter = Messages::ShortcutFilter;
    r.initialFolder = m_initialFolder;
    r.overwritePrompt = overwritePrompt;
    return r;
}

bool frmMain::askSaveBeforeDiscard()
{
    if (!isModified())
        return true;
    const auto answer = m_services.prompter->message(Messages::DiscardQuestion, Messages::SaveConfirmTitle,
                                                     Prompter::Icon::Question,
                                                     Prompter::Buttons::YesNoCancel);
    // Yes goes on only once the edits are in a file: a cancelled save-as
    // dialog or a failed write stops the replacement, as closing does.
    if (answer == Prompter::Answer::Yes)
        return saveEnabled() ? FileSave() : FileSaveAs();
    return answer == Prompter::Answer::No;
}

bool frmMain::loadDocument(const QString &path, bool scanForCommand, DocumentFile::ReadResult *failure)
{
    {
        // A large file takes a moment to read and lay out. The whole file is
        // read before the editor is touched, so a failure changes nothing.
        const WaitCursor busy;
        DocumentFile::ReadResult read;
        QByteArray bytes;
        if (!DocumentFile::readBytes(path, bytes, &read.error, &read.reason)) {
            if (failure)
                *failure = std::move(read);
            return false;
        }
        if (m_startingUp && !scanForCommand) {
            // At start-up the window is not shown yet; the text waits for
            // the editor's first size (see EditorText).
            Text1->setDocumentBytesBeforeShow(bytes);
        } else if (Text1->setDocumentBytes(bytes).hasCommand && scanForCommand) {
            enterCommandMode();
        }
        updateByteCount();
    }
    m_doc.filePath = path;
    m_doc.modified = false;
    refreshCommands();
    return true;
}

void frmMain::FileOpen()
{
    if (!askSaveBeforeDiscard())
        return;
    leaveCommandMode();
    const auto path = m_services.fileDialogs->open(shortcutDialog(Messages::OpenTitle, false));
    if (path)
        openDocument(*path, OpenSource::Dialog);
}

void frmMain::openRecent(int k)
{
    const QString path = m_recent.path(k);
    if (!askSaveBeforeDiscard())
        return;
    leaveCommandMode();
    openDocument(path, OpenSource::RecentEntry);
}

bool frmMain::openDocument(const QString &path, OpenSource source)
{
    DocumentFile::ReadResult failure;
    if (!loadDocument(path, source != OpenSource::Listed, &failure)) {
        QString text;
        switch (failure.error) {
        case DocumentFile::ReadError::OutOfMemory:
            text = Messages::OutOfMemory;
            break;
        case DocumentFile::ReadError::NotFound:
            text = Messages::FileNotFound;
            break;
        default:
            // A recent entry reports only a missing file and a lack of
            // memory; the open dialog names every other failure too.
            if (source == OpenSource::Dialog)
                text = Messages::openFailed(path, failure.reason);
            break;
        }
        // A listed file names itself: the author may not know which of
        // several it was, or that a quoted path was taken as written.
        if (source == OpenSource::Listed)
            text = Messages::openFailed(path, failure.reason);
        if (!text.isEmpty())
            m_services.prompter->message(text, Messages::ErrorTitle, Prompter::Icon::Critical,
                                         Prompter::Buttons::Ok);
        return false;
    }
    if (source == OpenSource::Listed)
        return true;
    m_recent.update(path);
    refreshRecentMenu();
    return true;
}

// ---- command line, drops and new documents -----------------------------------

void frmMain::warnAboutExtension(const QString &path)
{
    m_services.prompter->message(Messages::extensionWarning(path), Messages::ErrorTitle,
                                 Prompter::Icon::Exclamation, Prompter::Buttons::Ok);
}

void frmMain::loadCandidates(const QStringList &candidates)
{
    if (candidates.size() == 1) {
        openDocument(candidates.first(), OpenSource::Listed);
        return;
    }
    frmFileList chooser(this, candidates);
    chooser.exec();
    if (chooser.chosenPath())
        openDocument(*chooser.chosenPath(), OpenSource::Listed);
}

void frmMain::examineCommandLine(const QStringList &arguments)
{
    // A piece with another extension is only warned about: the author named
    // it, so it stays a candidate.
    const QStringList candidates = CommandLine::split(CommandLine::join(arguments));
    for (const QString &piece : candidates) {
        if (!CommandLine::hasShortcutExtension(piece))
            warnAboutExtension(piece);
    }
    if (candidates.isEmpty())
        runWizard(this);
    else
        loadCandidates(candidates);
}

void frmMain::dropFiles(const QStringList &paths)
{
    QStringList candidates;
    for (const QString &path : paths) {
        if (CommandLine::hasShortcutExtension(path))
            candidates << path;
        else
            warnAboutExtension(path);
    }
    if (candidates.isEmpty() || !askSaveBeforeDiscard())
        return;
    loadCandidates(candidates);
}

void frmMain::newDocument()
{
    const auto answer = m_services.prompter->message(Messages::NewShortcutQuestion, Messages::NewShortcutTitle,
                                                     Prompter::Icon::Question, Prompter::Buttons::YesNo);
    if (answer != Prompter::Answer::Yes)
        return;
    Text1->setDocumentText(QString());
    m_doc.filePath.clear();
    refreshCommands();

    frmFileNew method(this, [this](QWidget *owner) { runWizard(owner); });
    method.exec();
    if (method.choice() == frmFileNew::Choice::BlankPage) {
        Text1->setDocumentText(Vocabulary::EditTopic);
        leaveCommandMode();
    }
    setModifiedIndicator(false);
}

void frmMain::runWizard(QWidget *owner)
{
    frmNewShortCut wizard(owner);
    wizard.exec();
    const auto &result = wizard.result();
    if (!result)
        return;
    Text1->setDocumentText(result->text);
    if (result->command)
        enterCommandMode();
    else
        leaveCommandMode();
}

bool frmMain::writeDocument(const QString &path)
{
    std::optional<QString> failure;
    {
        const WaitCursor busy;
        failure = DocumentSave::save(*Text1, path);
    }
    if (!failure)
        return true;
    m_services.prompter->message(*failure, Messages::ErrorTitle, Prompter::Icon::Critical, Prompter::Buttons::Ok);
    return false;
}

bool frmMain::FileSave()
{
    if (!writeDocument(m_doc.filePath))
        return false;
    setModifiedIndicator(false);
    return true;
}

bool frmMain::saveAsPath(const QString &path)
{
    if (!writeDocument(path))
        return false;
    m_doc.filePath = path;
    m_doc.modified = false;
    m_recent.update(path);
    refreshRecentMenu();
    return true;
}

bool frmMain::FileSaveAs()
{
    const auto path = m_services.fileDialogs->saveAs(shortcutDialog(Messages::SaveTitle, true));
    return path && saveAsPath(*path);
}

void frmMain::refreshRecentMenu()
{
    for (int k = 1; k <= 4; ++k)
        mnuFileRecent[k - 1]->setText(RecentFiles::prefix(k) + escapeAmpersands(m_recent.path(k)));
    refreshCommands();
}

