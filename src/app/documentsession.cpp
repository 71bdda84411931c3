#include "documentsession.h"

#include "app/documentjournal.h"
#include "app/recoveryoffer.h"
#include "documents/commandline.h"
#include "documents/messages.h"
#include "documents/utf8document.h"
#include "documents/vocabulary.h"
#include "editor/documentsave.h"
#include "editor/documenttext.h"
#include "platform/processes.h"

#include <cstdio>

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
      m_watch(services.prompter), m_marks(services.markDir, m_processKey, services.prompter, isRunning)
{
    // Unsaved work that is not being kept is the author's to know, once;
    // and once more when it is kept again.
    connect(m_journal.get(), &DocumentJournal::notKept, this, [this](const QString &reason) {
        m_services.prompter->message(Messages::journalNotKept(reason), Messages::RecoveryTitle,
                                     Prompter::Icon::Exclamation, Prompter::Buttons::Ok);
    });
    connect(m_journal.get(), &DocumentJournal::keptAgain, this, [this] {
        m_services.prompter->message(Messages::JournalKeptAgain, Messages::RecoveryTitle,
                                     Prompter::Icon::Information, Prompter::Buttons::Ok);
    });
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
std::optional<QString> utf8Reading(const QByteArray &bytes, Prompter &prompter, Hourglass *hourglass)
{
    if (!Utf8Document::worthOffering(bytes))
        return std::nullopt;
    const auto readings = Utf8Document::firstDifference(bytes);
    const QString text = readings ? Messages::utf8Question(readings->line, readings->asUtf8, readings->asCodePage)
                                  : Messages::Utf8Question;
    const auto answer = [&] {
        const Hourglass::Shown question(hourglass, Hourglass::Pointer::Question);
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

// One file on its way into the editor.
struct DocumentSession::Opening {
    FilePath path;
    QByteArray bytes;      // what the editor takes
    QByteArray fileBytes;  // the file as it is, when the editor takes a leftover copy instead
    bool fromCopy = false;
    std::optional<QString> utf8;  // the text, when the file is read as UTF-8
    DocumentFile::ReadResult failure;
};

// The whole file is read before the editor is touched, so a failure
// changes nothing.
bool DocumentSession::readFile(Opening &o)
{
    if (!DocumentFile::readBytes(o.path, o.bytes, &o.failure.error, &o.failure.reason))
        return false;
    DocumentFile::tidyAfterKilledSaves(o.path);
    return true;
}

// A save in place that was cut short: the file may hold neither version,
// the copy holds the last whole one.
void DocumentSession::takeLeftoverCopy(Opening &o, bool takeCopy)
{
    const auto copy = DocumentFile::leftoverCopy(o.path);
    if (!copy)
        return;
    const auto takeIt = [&] {
        const Hourglass::Shown question(m_services.hourglass, Hourglass::Pointer::Question);
        return m_services.prompter->message(Messages::leftoverCopyQuestion(o.path.name()), Messages::RecoveryTitle,
                                            Prompter::Icon::Exclamation, Prompter::Buttons::YesNo)
               == Prompter::Answer::Yes;
    };
    QByteArray kept;
    if (!DocumentFile::readBytes(*copy, kept, &o.failure.error, &o.failure.reason))
        return;
    if (takeCopy || takeIt()) {
        o.fileBytes = std::exchange(o.bytes, std::move(kept));
        o.fromCopy = true;
        m_declinedCopy = {};
    } else {
        // The file as it is, by the author's choice: the copy stays until
        // the author gives it up at a start, whatever is saved meanwhile.
        m_declinedCopy = o.path;
    }
}

// A line Qt would take minutes to lay out is refused before the editor is
// touched.
bool DocumentSession::fitsTheEditor(Opening &o)
{
    const auto line = LineFile::firstLineLongerThan(o.bytes);
    if (!line)
        return true;
    o.failure.error = DocumentFile::ReadError::LineTooLong;
    o.failure.reason = Messages::lineTooLong(line->line, line->bytes);
    return false;
}

void DocumentSession::offerUtf8Reading(Opening &o)
{
    o.utf8 = utf8Reading(o.bytes, *m_services.prompter, m_services.hourglass);
}

void DocumentSession::putIntoEditor(Opening &o, bool scanForCommand)
{
    emit aboutToReplaceText();
    if (o.utf8) {
        m_editor->setDocumentText(*o.utf8);
        if (scanForCommand && o.utf8->contains(Vocabulary::EditCommand))
            m_doc.commandMode = true;
    } else if (m_startingUp && !scanForCommand) {
        // At start-up the window is not shown yet; the text waits for the
        // editor's first size.
        m_editor->setDocumentBytesBeforeShow(o.bytes);
    } else if (m_editor->setDocumentBytes(o.bytes).hasCommand && scanForCommand) {
        m_doc.commandMode = true;
    }
}

void DocumentSession::becomeTheDocument(const Opening &o)
{
    m_watch.seen(o.path, o.fromCopy ? o.fileBytes : o.bytes);
    setFile(o.path);
    markUnmodified();
    // The copy's contents are not in the file, and a UTF-8 file changes on
    // its next save: either is the author's to save.
    if (o.fromCopy || o.utf8)
        textEdited();
    emit stateChanged();
}

bool DocumentSession::loadDocument(const FilePath &path, bool scanForCommand, DocumentFile::ReadResult *failure,
                                   bool takeCopy)
{
    Opening o;
    o.path = path;
    {
        // A large file takes a moment to read and lay out.
        const Hourglass::Shown busy(m_services.hourglass, Hourglass::Pointer::Busy);
        const bool read = readFile(o);
        if (read)
            takeLeftoverCopy(o, takeCopy);
        if (!read || !fitsTheEditor(o)) {
            if (failure)
                *failure = std::move(o.failure);
            return false;
        }
        offerUtf8Reading(o);
        putIntoEditor(o, scanForCommand);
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
    m_marks.follow(path);
}

bool DocumentSession::openDocument(const QString &path, OpenSource source)
{
    return openDocument(FilePath::fromName(path), source);
}

bool DocumentSession::openDocument(const FilePath &path, OpenSource source)
{
    if (!m_marks.mayOpen(path))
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
    if (const auto chosen = m_services.documentDialogs->choosePath(candidates))
        openDocument(*chosen, OpenSource::Listed);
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
            runWizard();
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
    std::optional<QString> failure;
    QByteArray written;
    {
        const Hourglass::Shown busy(m_services.hourglass, Hourglass::Pointer::Busy);
        failure = DocumentSave::save(*m_editor, path, &written, path == m_declinedCopy);
    }
    if (!failure) {
        m_watch.seen(path, written);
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
    if (m_watch.offerReload(m_file))
        openDocument(m_file, OpenSource::Listed);
}

bool DocumentSession::offerRecovery()
{
    const RecoveryOffer offer = RecoveryOffer::find(m_services.recoveryDir, isRunning);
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
    // One window holds one document: the newest work is restored, the rest
    // waits for the next start. Unsaved edits come before a copy, which
    // stays with its file and is offered again when the file is opened.
    // What no document could hold is saved as a file, each in turn.
    std::optional<RecoveryJournal::Found> journal;
    std::optional<DocumentFile::LeftoverCopy> copy;
    for (const RecoveryJournal::Found &f : offer.journals) {
        if (f.tooLarge() || f.lineTooLong()) {
            if (saveElsewhere(f.journalPath, f.contentStart, f.contentBytes, nameOf(f.entry)))
                std::remove(f.journalPath.c_str());
        } else if (!journal) {
            journal = f;
        }
    }
    for (const DocumentFile::LeftoverCopy &c : offer.copies) {
        const qint64 size = sizeOf(c.copy);
        if (size > LineFile::LargestFileBytes) {
            if (saveElsewhere(c.copy, 0, size, c.path.fileName()))
                DocumentFile::dropLeftoverCopy(c.path);
        } else if (!copy) {
            copy = c;
        }
    }
    if (journal)
        return restore(*journal);
    return copy && restore(*copy);
}

bool DocumentSession::saveElsewhere(const FilePath &source, qint64 offset, qint64 length, const QString &name)
{
    // The dialog proposes the work's own name, so that the author knows
    // which of several is being saved.
    FileDialogRequest request = shortcutDialog(Messages::SaveTitle, true);
    request.fileName = name;
    const auto path = m_services.fileDialogs->saveAs(request);
    if (!path)
        return false;
    QString reason;
    if (RecoveryJournal::copyPart(source, offset, length, FilePath::fromName(*path), &reason))
        return true;
    m_services.prompter->message(Messages::saveFailed(*path, reason), Messages::ErrorTitle, Prompter::Icon::Critical,
                                 Prompter::Buttons::Ok);
    return false;
}

bool DocumentSession::restore(const DocumentFile::LeftoverCopy &copy)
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
        DocumentFile::dropLeftoverCopy(copy.path);
    return false;
}

bool DocumentSession::restore(const RecoveryJournal::Found &found)
{
    if (!askSaveBeforeDiscard())
        return false;
    const std::optional<RecoveryJournal::Entry> read = RecoveryJournal::read(found.journalPath);
    if (!read)
        return false;
    const RecoveryJournal::Entry &entry = *read;
    // A journal whose head does not say its longest line (or says it
    // wrongly) is measured now that it is read, before the editor is touched.
    std::optional<QString> text;
    std::optional<LineFile::LongLine> tooLong;
    if (entry.encoding == RecoveryJournal::Encoding::CodePage) {
        tooLong = LineFile::firstLineLongerThan(entry.content);
    } else {
        text = QString::fromUtf8(entry.content);
        tooLong = LineFile::firstLineLongerThan(QStringView(*text));
    }
    if (tooLong) {
        const QString name = entry.documentPath.isEmpty() ? Messages::NewDocumentName : entry.documentPath.name();
        m_services.prompter->message(Messages::openFailed(name, Messages::lineTooLong(tooLong->line, tooLong->bytes)),
                                     Messages::ErrorTitle, Prompter::Icon::Critical, Prompter::Buttons::Ok);
        if (saveElsewhere(found.journalPath, found.contentStart, found.contentBytes, nameOf(entry)))
            std::remove(found.journalPath.c_str());
        return false;
    }
    emit aboutToReplaceText();
    if (text)
        m_editor->setDocumentText(*text);
    else if (m_startingUp)
        m_editor->setDocumentBytesBeforeShow(entry.content);
    else
        m_editor->setDocumentBytes(entry.content);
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
