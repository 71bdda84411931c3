// The document's operations: opening through every door, saving, the save
// questions, new documents and restoring earlier work.
#include "documentsession.h"

#include "app/documentjournal.h"
#include "app/recoveryoffer.h"
#include "documents/commandline.h"
#include "documents/messages.h"
#include "documents/vocabulary.h"
#include "editor/documenttext.h"
#include "platform/filesystem.h"
#include "platform/processes.h"

namespace {

// Journals and open-file marks are named after their process.
bool isRunning(QStringView processKey)
{
    const auto process = ProcessIdentity::fromKey(processKey);
    return process && Processes::isRunning(*process);
}

}  // namespace

DocumentSession::DocumentSession(DocumentText *editor, const Services &services)
    : QObject(nullptr), m_editor(editor), m_services(services), m_processKey(Processes::current().key()),
      m_journal(std::make_unique<DocumentJournal>(editor, services.recoveryDir, m_processKey)),
      m_copies(services.copyDir), m_watch(services.prompter),
      m_marks(services.markDir, m_processKey, services.prompter, isRunning)
{
    m_editor->setEditListener([this] { textEdited(); });
    // Unsaved work not being kept is the author's to know, once; and once more when it is kept again.
    connect(m_journal.get(), &DocumentJournal::notice, this, &DocumentSession::journalNotice);
}

DocumentSession::~DocumentSession() = default;

void DocumentSession::restore(const RecentFiles &recent, const QString &initialFolder)
{
    m_recent = recent;
    m_initialFolder = initialFolder;
    emit recentChanged();
}

void DocumentSession::textEdited()
{
    setModified(true);
    m_journal->edited(m_file, m_doc.commandMode, m_watch.identity());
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

bool DocumentSession::putIntoEditor(const DocumentOpening::Incoming &incoming, bool scanForCommand)
{
    emit aboutToReplaceText();
    if (incoming.text) {
        m_editor->setDocumentText(*incoming.text);
        return scanForCommand && incoming.text->contains(Vocabulary::EditCommand);
    }
    if (m_startingUp && !scanForCommand) {
        // At start-up the window is not shown yet; the text waits for the
        // editor's first size.
        m_editor->setDocumentBytesBeforeShow(incoming.bytes);
        return false;
    }
    return m_editor->setDocumentBytes(incoming.bytes).hasCommand && scanForCommand;
}

void DocumentSession::becomeTheDocument(const DocumentOpening::Opening &o)
{
    m_watch.seen(o.path, o.fromCopy ? o.fileBytes : o.incoming.bytes);
    setFile(o.path);
    markUnmodified();
    // The copy's contents are not in the file, and a UTF-8 file changes on
    // its next save: either is the author's to save.
    if (o.fromCopy || o.incoming.text)
        textEdited();
    emit stateChanged();
}

bool DocumentSession::loadDocument(const FilePath &path, bool scanForCommand, DocumentFile::ReadResult *failure,
                                   bool takeCopy, std::optional<QByteArray> read)
{
    DocumentOpening::Opening o;
    o.path = path;
    {
        // A large file takes a moment to read and lay out.
        const Hourglass::Shown busy(m_services.hourglass, Hourglass::Pointer::Busy);
        const bool ready = DocumentOpening::prepare(o, {m_services.prompter, m_services.hourglass, m_copies},
                                                    takeCopy, std::move(read));
        if (o.fromCopy)
            m_declinedCopy = {};
        else if (o.copyDeclined)
            m_declinedCopy = o.path;
        if (!ready) {
            if (failure)
                *failure = std::move(o.failure);
            return false;
        }
        if (putIntoEditor(o.incoming, scanForCommand))
            m_doc.commandMode = true;
    }
    becomeTheDocument(o);
    return true;
}

void DocumentSession::FileOpen()
{
    if (!askSaveBeforeDiscard())
        return;
    leaveCommandMode();
    const auto path = m_services.fileDialogs->open(shortcutDialog(Messages::OpenTitle, false));
    if (path)
        openDocument(FilePath::fromName(*path), OpenSource::Dialog);
}

void DocumentSession::openRecent(int k)
{
    // A recent entry is kept as text in BRVN.ini: its path enters here.
    const FilePath path = FilePath::fromName(m_recent.path(k));
    if (!askSaveBeforeDiscard())
        return;
    leaveCommandMode();
    openDocument(path, OpenSource::RecentEntry);
}

void DocumentSession::setFile(const FilePath &path)
{
    m_file = path;
    m_doc.filePath = path.name();
    m_marks.follow(path);
}

bool DocumentSession::openDocument(const FilePath &path, OpenSource source)
{
    return openDocument(path, source, std::nullopt);
}

bool DocumentSession::openDocument(const FilePath &path, OpenSource source, std::optional<QByteArray> read)
{
    if (!m_marks.mayOpen(path))
        return false;
    DocumentFile::ReadResult failure;
    if (!loadDocument(path, source != OpenSource::Listed, &failure, false, std::move(read))) {
        const QString text = DocumentOpening::failureText(path, failure, source);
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

void DocumentSession::warnAboutExtension(const FilePath &path)
{
    m_services.prompter->message(Messages::extensionWarning(path.name()), Messages::ErrorTitle,
                                 Prompter::Icon::Exclamation, Prompter::Buttons::Ok);
}

void DocumentSession::loadCandidates(const QList<FilePath> &candidates)
{
    if (candidates.size() == 1) {
        openDocument(candidates.first(), OpenSource::Listed);
        return;
    }
    // The chooser lists the names; the one chosen is opened by its bytes.
    QStringList names;
    for (const FilePath &candidate : candidates)
        names << candidate.name();
    const auto chosen = m_services.documentDialogs->choosePath(names);
    if (const qsizetype at = chosen ? names.indexOf(*chosen) : -1; at >= 0)
        openDocument(candidates[at], OpenSource::Listed);
}

void DocumentSession::examineCommandLine(const QList<FilePath> &candidates)
{
    m_startingUp = true;
    const bool restored = offerRecovery();
    // A piece with another extension is only warned about: the author named
    // it, so it stays a candidate.
    for (const FilePath &piece : candidates) {
        if (!CommandLine::hasShortcutExtension(piece))
            warnAboutExtension(piece);
    }
    // Restored work takes the wizard's place; a file named on the command
    // line still comes, once the restored edits are saved or given up.
    if (candidates.isEmpty()) {
        if (!restored)
            runWizard();
    } else if (!restored || askSaveBeforeDiscard()) {
        loadCandidates(candidates);
    }
    m_startingUp = false;
}

void DocumentSession::dropFiles(const QList<FilePath> &paths)
{
    QList<FilePath> candidates;
    for (const FilePath &path : paths) {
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
    emit stateChanged();

    if (const auto way = m_services.documentDialogs->newWay()) {
        if (way->blankPage) {
            replaceText(Vocabulary::EditTopic);
            m_doc.commandMode = false;
        } else if (way->wizard) {
            replaceText(way->wizard->text);
            m_doc.commandMode = way->wizard->command;
        }
    }
    markUnmodified();
    emit stateChanged();
}

void DocumentSession::runWizard()
{
    const auto composed = m_services.documentDialogs->wizard();
    if (!composed)
        return;
    replaceText(composed->text);
    setCommandMode(composed->command);
}

// ---- saving -----------------------------------------------------------------

bool DocumentSession::writeDocument(const FilePath &path)
{
    if (path == m_file && !m_watch.mayOverwrite(path))
        return false;
    const std::optional<QString> failure = [&]() -> std::optional<QString> {
        const Hourglass::Shown busy(m_services.hourglass, Hourglass::Pointer::Busy);
        // Nothing is written unless every line reads back from the file as
        // it stands in the editor.
        QByteArray bytes;
        LineFile::Problem problem;
        if (!m_editor->encodeDocument(bytes, &problem))
            return problem.readsBackDifferently ? Messages::readsBackDifferently(problem.line, problem.index + 1)
                                                : Messages::unsavableCharacter(problem.ch, problem.line);
        QString reason;
        if (!DocumentFile::write(path, bytes, &reason, {m_copies, path == m_declinedCopy}))
            return Messages::saveFailed(path.name(), reason);
        m_watch.seen(path, bytes);
        return std::nullopt;
    }();
    if (!failure) {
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
    markUnmodified();
    m_recent.update(path.name());
    emit stateChanged();
    emit recentChanged();
    return true;
}

// ---- other programs, and what an earlier run left ------------------------------

void DocumentSession::checkOutsideChange()
{
    if (!m_doc.hasFile() || m_doc.modified || m_doc.insertionPlaceMode())
        return;
    if (auto bytes = m_watch.offerReload(m_file))
        openDocument(m_file, OpenSource::Listed, std::move(*bytes));
}

bool DocumentSession::offerRecovery()
{
    const RecoveryOffer offer = RecoveryOffer::find(m_services.recoveryDir, m_copies, isRunning);
    if (offer.isEmpty())
        return false;
    switch (offer.ask(*m_services.prompter)) {
    case RecoveryOffer::Answer::Discard:
        offer.discard();
        return false;
    case RecoveryOffer::Answer::Later:
        return false;
    case RecoveryOffer::Answer::Restore:
        break;
    }
    const RecoveryOffer::Choice choice = offer.choose(
        [this](const FilePath &source, qint64 offset, qint64 length, const QString &name) {
            return saveElsewhere(source, offset, length, name);
        });
    if (choice.journal)
        return restore(*choice.journal);
    return choice.copy && restore(*choice.copy);
}

bool DocumentSession::saveElsewhere(const FilePath &source, qint64 offset, qint64 length, const QString &name)
{
    // The dialog proposes the work's own name, so that the author knows
    // which of several is being saved.
    FileDialogRequest request = shortcutDialog(Messages::SaveTitle, true);
    request.fileName = name;
    return ::saveElsewhere(m_services, request, m_copies, source, offset, length);
}

bool DocumentSession::restore(const LeftoverCopies::Copy &copy)
{
    if (!askSaveBeforeDiscard() || !m_marks.mayOpen(copy.path))
        return false;
    DocumentFile::ReadResult failure;
    if (loadDocument(copy.path, false, &failure, true))
        return true;
    m_services.prompter->message(Messages::openFailed(copy.path.name(), failure.reason), Messages::ErrorTitle,
                                 Prompter::Icon::Critical, Prompter::Buttons::Ok);
    // A copy with a line too long to open is the earlier contents all the
    // same: kept as a file, if the author wants.
    if (failure.error == DocumentFile::ReadError::LineTooLong
        && saveElsewhere(copy.copy, 0, sizeOf(copy.copy), copy.path.fileName()))
        m_copies.drop(copy.path);
    return false;
}

bool DocumentSession::restore(const RecoveryJournal::Found &found)
{
    if (!askSaveBeforeDiscard())
        return false;
    const FilePath &doc = found.entry.documentPath;
    const QString name = doc.isEmpty() ? Messages::NewDocumentName : doc.name();
    const auto failed = [&](const QString &reason) {
        m_services.prompter->message(Messages::openFailed(name, reason), Messages::ErrorTitle,
                                     Prompter::Icon::Critical, Prompter::Buttons::Ok);
        return false;
    };
    QString reason;
    const std::optional<RecoveryJournal::Entry> read = RecoveryJournal::read(found.journalPath, &reason);
    if (!read)
        return failed(reason);
    const RecoveryJournal::Entry &entry = *read;
    DocumentOpening::Incoming incoming;
    if (const auto tooLong = DocumentOpening::fromJournal(entry, incoming)) {
        failed(Messages::lineTooLong(tooLong->line, tooLong->bytes));
        saveJournalElsewhere(found, [this](const auto &...arg) { return saveElsewhere(arg...); });
        return false;
    }
    putIntoEditor(incoming, false);
    setFile(entry.documentPath);
    m_doc.commandMode = entry.commandMode;
    m_doc.modified = true;
    // The file as the journal last knew it: its next save asks before it
    // overwrites a change made since, also one made after the crash.
    m_watch.restored(entry.file);
    // The journal stays until the document is saved or given up.
    m_journal->adopt(found.journalPath);
    emit stateChanged();
    return true;
}

void DocumentSession::keepForRecovery()
{
    if (m_doc.modified)
        m_journal->writeNow();
    m_journal->settle();
    m_marks.follow({});
}

void DocumentSession::closeNormally()
{
    m_journal->remove();
    m_journal->settle();
    m_marks.follow({});
}
