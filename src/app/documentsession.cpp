#include "documentsession.h"

#include "app/documentjournal.h"
#include "app/frmFileList.h"
#include "app/frmFileNew.h"
#include "app/frmNewShortCut.h"
#include "documents/commandline.h"
#include "documents/messages.h"
#include "documents/openmarks.h"
#include "documents/utf8document.h"
#include "documents/vocabulary.h"
#include "editor/documentsave.h"
#include "editor/editortext.h"
#include "platform/processes.h"
#include "widgets/waitcursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

DocumentSession::DocumentSession(QWidget *window, EditorText *editor, const Services &services)
    : QObject(nullptr), m_window(window), m_editor(editor), m_services(services),
      m_processKey(Processes::current().key()),
      m_journal(std::make_unique<DocumentJournal>(editor, services.recoveryDir, m_processKey))
{
}

DocumentSession::~DocumentSession()
{
    OpenMarks::release(m_services.markDir, m_markedPath, m_processKey);
}

void DocumentSession::restore(const RecentFiles &recent, const QString &initialFolder)
{
    m_recent = recent;
    m_initialFolder = initialFolder;
    emit recentChanged();
}

void DocumentSession::textEdited()
{
    setModified(true);
    m_journal->edited(m_file, m_doc.commandMode);
}

void DocumentSession::setModified(bool modified)
{
    if (!modified)
        m_journal->remove();
    if (m_doc.modified == modified)
        return;
    m_doc.modified = modified;
    emit stateChanged();
}

// Saved, loaded or new: no edit of the author's is outstanding.
void DocumentSession::markUnmodified()
{
    m_doc.modified = false;
    m_journal->remove();
}

QString DocumentSession::journalPath() const
{
    return m_journal->path().name();
}

void DocumentSession::setCommandMode(bool on)
{
    m_doc.commandMode = on;
    emit stateChanged();
}

void DocumentSession::enterCommandMode()
{
    setCommandMode(true);
}

void DocumentSession::leaveCommandMode()
{
    setCommandMode(false);
}

void DocumentSession::beginPlacing(const InsertionTargets::Chosen &targets)
{
    m_doc.placing = targets;
    emit stateChanged();
}

std::optional<InsertionTargets::Chosen> DocumentSession::endPlacing()
{
    const auto targets = std::exchange(m_doc.placing, std::nullopt);
    emit stateChanged();
    return targets;
}

// ---- opening ----------------------------------------------------------------

namespace {

// A file that another editor wrote in UTF-8: its text read as UTF-8 when the
// author agrees; the next save writes it in the code page. Otherwise nothing,
// and the file is read as every file is, byte for byte.
std::optional<QString> utf8Reading(const QByteArray &bytes, Prompter &prompter)
{
    if (!Utf8Document::worthOffering(bytes))
        return std::nullopt;
    const auto readings = Utf8Document::firstDifference(bytes);
    const QString text = readings ? Messages::utf8Question(readings->line, readings->asUtf8, readings->asCodePage)
                                  : Messages::Utf8Question;
    const auto answer = [&] {
        const AuthorsTurn question;
        return prompter.message(text, Messages::Utf8Title, Prompter::Icon::Question, Prompter::Buttons::YesNo);
    }();
    if (answer != Prompter::Answer::Yes)
        return std::nullopt;
    return Utf8Document::text(bytes);
}

}  // namespace

FileDialogRequest DocumentSession::shortcutDialog(const QString &title, bool overwritePrompt) const
{
    FileDialogRequest r;
    r.title = title;
    r.filter = Messages::ShortcutFilter;
    r.initialFolder = m_initialFolder;
    r.overwritePrompt = overwritePrompt;
    return r;
}

bool DocumentSession::saveOrSaveAs()
{
    return saveEnabled() ? FileSave() : FileSaveAs();
}

bool DocumentSession::askSaveBeforeDiscard()
{
    if (!isModified())
        return true;
    const auto answer = m_services.prompter->message(Messages::DiscardQuestion, Messages::SaveConfirmTitle,
                                                     Prompter::Icon::Question,
                                                     Prompter::Buttons::YesNoCancel);
    // Yes goes on only once the edits are in a file: a cancelled save-as
    // dialog or a failed write stops the replacement, as closing does.
    if (answer == Prompter::Answer::Yes)
        return saveOrSaveAs();
    return answer == Prompter::Answer::No;
}

bool DocumentSession::askSaveBeforeClosing()
{
    if (!isModified())
        return true;
    const auto answer = m_services.prompter->message(Messages::CloseQuestion, Messages::SaveConfirmTitle,
                                                     Prompter::Icon::Question, Prompter::Buttons::YesNoCancel);
    if (answer == Prompter::Answer::Cancel)
        return false;
    // Closing never throws edits away by accident: a save that did not
    // happen keeps the program open with the document.
    return answer != Prompter::Answer::Yes || saveOrSaveAs();
}

void DocumentSession::replaceText(const QString &text)
{
    emit aboutToReplaceText();
    m_editor->setDocumentText(text);
}

bool DocumentSession::loadDocument(const FilePath &path, bool scanForCommand, DocumentFile::ReadResult *failure,
                                   bool takeCopy)
{
    bool fromCopy = false;
    std::optional<QString> utf8;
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
        QByteArray fileBytes;  // the file as it is, when the editor takes the copy instead
        DocumentFile::tidyAfterKilledSaves(path);
        // A save in place that was cut short: the file may hold neither
        // version, the copy holds the last whole one.
        if (const auto copy = DocumentFile::leftoverCopy(path)) {
            QByteArray kept;
            const auto takeIt = [&] {
                const AuthorsTurn question;
                return m_services.prompter->message(Messages::leftoverCopyQuestion(path.name()), Messages::RecoveryTitle,
                                                    Prompter::Icon::Exclamation, Prompter::Buttons::YesNo)
                       == Prompter::Answer::Yes;
            };
            if (DocumentFile::readBytes(*copy, kept, &read.error, &read.reason) && (takeCopy || takeIt())) {
                fileBytes = std::exchange(bytes, std::move(kept));
                fromCopy = true;
            }
        }
        // A line Qt would take minutes to lay out is refused before the
        // editor is touched.
        if (const auto line = LineFile::firstLineLongerThan(bytes)) {
            if (failure) {
                failure->error = DocumentFile::ReadError::LineTooLong;
                failure->reason = Messages::lineTooLong(line->line, line->bytes);
            }
            return false;
        }
        utf8 = utf8Reading(bytes, *m_services.prompter);
        emit aboutToReplaceText();
        if (utf8) {
            m_editor->setDocumentText(*utf8);
            if (scanForCommand && utf8->contains(Vocabulary::EditCommand))
                m_doc.commandMode = true;
        } else if (m_startingUp && !scanForCommand) {
            // At start-up the window is not shown yet; the text waits for
            // the editor's first size (see EditorText).
            m_editor->setDocumentBytesBeforeShow(bytes);
        } else if (m_editor->setDocumentBytes(bytes).hasCommand && scanForCommand) {
            m_doc.commandMode = true;
        }
        m_identity = FileIdentity::of(path, fromCopy ? fileBytes : bytes);
        m_declined = {};
    }
    setFile(path);
    markOpenFile();
    markUnmodified();
    // The copy's contents are not in the file, and a UTF-8 file changes on
    // its next save: either is the author's to save.
    if (fromCopy || utf8)
        textEdited();
    emit stateChanged();
    return true;
}

void DocumentSession::FileOpen()
{
    if (!askSaveBeforeDiscard())
        return;
    leaveCommandMode();
    const auto path = m_services.fileDialogs->open(shortcutDialog(Messages::OpenTitle, false));
    if (path)
        openDocument(*path, OpenSource::Dialog);
}

void DocumentSession::openRecent(int k)
{
    const QString path = m_recent.path(k);
    if (!askSaveBeforeDiscard())
        return;
    leaveCommandMode();
    openDocument(path, OpenSource::RecentEntry);
}

void DocumentSession::setFile(const FilePath &path)
{
    m_file = path;
    m_doc.filePath = path.name();
}

bool DocumentSession::openDocument(const QString &path, OpenSource source)
{
    return openDocument(FilePath::fromName(path), source);
}

bool DocumentSession::openDocument(const FilePath &path, OpenSource source)
{
    if (!mayOpenHeld(path))
        return false;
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
        case DocumentFile::ReadError::LineTooLong:
        case DocumentFile::ReadError::TooLarge:
            // Said whichever way the file came: it is there and readable,
            // and nothing else would tell why it does not open.
            text = Messages::openFailed(path.name(), failure.reason);
            break;
        default:
            // A recent entry reports only a missing file and a lack of
            // memory; the open dialog names every other failure too.
            if (source == OpenSource::Dialog)
                text = Messages::openFailed(path.name(), failure.reason);
            break;
        }
        // A listed file names itself: the author may not know which of
        // several it was, or that a quoted path was taken as written.
        if (source == OpenSource::Listed)
            text = Messages::openFailed(path.name(), failure.reason);
        if (!text.isEmpty())
            m_services.prompter->message(text, Messages::ErrorTitle, Prompter::Icon::Critical,
                                         Prompter::Buttons::Ok);
        return false;
    }
    if (source == OpenSource::Listed)
        return true;
    m_recent.update(path.name());
    emit recentChanged();
    return true;
}

// ---- command line, drops and new documents -----------------------------------

void DocumentSession::warnAboutExtension(const QString &path)
{
    m_services.prompter->message(Messages::extensionWarning(path), Messages::ErrorTitle,
                                 Prompter::Icon::Exclamation, Prompter::Buttons::Ok);
}

void DocumentSession::loadCandidates(const QStringList &candidates)
{
    if (candidates.size() == 1) {
        openDocument(candidates.first(), OpenSource::Listed);
        return;
    }
    frmFileList chooser(m_window, candidates);
    chooser.exec();
    if (chooser.chosenPath())
        openDocument(*chooser.chosenPath(), OpenSource::Listed);
}

void DocumentSession::examineCommandLine(const QStringList &arguments)
{
    m_startingUp = true;
    const bool restored = offerRecovery();
    // A piece with another extension is only warned about: the author named
    // it, so it stays a candidate.
    const QStringList candidates = CommandLine::split(CommandLine::join(arguments));
    for (const QString &piece : candidates) {
        if (!CommandLine::hasShortcutExtension(piece))
            warnAboutExtension(piece);
    }
    // Restored work takes the wizard's place; a file named on the command
    // line still comes, once the restored edits are saved or given up.
    if (candidates.isEmpty()) {
        if (!restored)
            runWizard(m_window);
    } else if (!restored || askSaveBeforeDiscard()) {
        loadCandidates(candidates);
    }
    m_startingUp = false;
}

void DocumentSession::dropFiles(const QStringList &paths)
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

void DocumentSession::newDocument()
{
    const auto answer = m_services.prompter->message(Messages::NewShortcutQuestion, Messages::NewShortcutTitle,
                                                     Prompter::Icon::Question, Prompter::Buttons::YesNo);
    if (answer != Prompter::Answer::Yes)
        return;
    replaceText(QString());
    setFile({});
    markOpenFile();
    emit stateChanged();

    frmFileNew method(m_window);
    method.exec();
    if (const auto &chosen = method.result()) {
        if (chosen->choice == frmFileNew::Choice::BlankPage) {
            replaceText(Vocabulary::EditTopic);
            m_doc.commandMode = false;
        } else if (chosen->wizard) {
            replaceText(chosen->wizard->text);
            m_doc.commandMode = chosen->wizard->command;
        }
    }
    markUnmodified();
    emit stateChanged();
}

void DocumentSession::runWizard(QWidget *owner)
{
    frmNewShortCut wizard(owner);
    wizard.exec();
    const auto &result = wizard.result();
    if (!result)
        return;
    replaceText(result->text);
    setCommandMode(result->command);
}

// ---- saving -----------------------------------------------------------------

bool DocumentSession::writeDocument(const FilePath &path)
{
    if (path == m_file && !mayOverwrite(path))
        return false;
    std::optional<QString> failure;
    QByteArray written;
    {
        const WaitCursor busy;
        failure = DocumentSave::save(*m_editor, path, &written);
    }
    if (!failure) {
        m_identity = FileIdentity::of(path, written);
        m_declined = {};
        emit saved(path.name());
        return true;
    }
    m_services.prompter->message(*failure, Messages::ErrorTitle, Prompter::Icon::Critical, Prompter::Buttons::Ok);
    return false;
}

bool DocumentSession::FileSave()
{
    if (!writeDocument(m_file))
        return false;
    setModified(false);
    return true;
}

bool DocumentSession::FileSaveAs()
{
    const auto answer = m_services.fileDialogs->saveAs(shortcutDialog(Messages::SaveTitle, true));
    if (!answer)
        return false;
    const FilePath path = FilePath::fromName(*answer);
    if (!writeDocument(path))
        return false;
    setFile(path);
    markOpenFile();
    markUnmodified();
    m_recent.update(path.name());
    emit stateChanged();
    emit recentChanged();
    return true;
}

bool DocumentSession::mayOverwrite(const FilePath &path)
{
    if (!m_identity.isKnown())
        return true;
    switch (m_identity.changeOf(path)) {
    case FileIdentity::Change::None:
        return true;
    case FileIdentity::Change::Gone:
        // Saved where it was: the author's text is the one copy left. With
        // its folder gone too the save fails and says why itself.
        if (QFileInfo(path.folder().name()).isDir())
            m_services.prompter->message(Messages::fileGoneNotice(path.name()), Messages::OutsideChangeTitle,
                                     Prompter::Icon::Exclamation, Prompter::Buttons::Ok);
        return true;
    case FileIdentity::Change::Changed:
        break;
    }
    return m_services.prompter->message(Messages::overwriteChangedQuestion(path.name()), Messages::OutsideChangeTitle,
                                        Prompter::Icon::Exclamation, Prompter::Buttons::YesNo)
           == Prompter::Answer::Yes;
}
