#include "documentsession.h"

// The document's owner, its part that keeps the author's work safe from
// everything outside this window: other programs changing the file, other
// running copies of this program opening it, and the end of the program
// before a save (the recovery journal and copies of cut saves offered at the
// next start).

#include "app/documentjournal.h"
#include "documents/messages.h"
#include "documents/openmarks.h"
#include "editor/editortext.h"
#include "platform/processes.h"

#include <cstdio>
#include <sys/stat.h>

namespace {

// The size of a file, -1 when it cannot be told.
qint64 sizeOf(const FilePath &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? qint64(st.st_size) : -1;
}

// Journals and open-file marks are named after their process.
bool isRunning(QStringView processKey)
{
    const auto process = ProcessIdentity::fromKey(processKey);
    return process && Processes::isRunning(*process);
}

// The file name of journalled work; empty for a document never saved.
QString nameOf(const RecoveryJournal::Entry &entry)
{
    return entry.documentPath.fileName();
}

}  // namespace

// ---- other programs, other copies of this one, and recovery -------------------

bool DocumentSession::mayOpenHeld(const FilePath &path)
{
    if (path == m_markedPath)
        return true;
    const bool held = OpenMarks::heldElsewhere(m_services.markDir, path, m_processKey, isRunning);
    return !held
           || m_services.prompter->message(Messages::openElsewhereQuestion(path.name()), Messages::OpenElsewhereTitle,
                                           Prompter::Icon::Exclamation, Prompter::Buttons::YesNo)
                  == Prompter::Answer::Yes;
}

void DocumentSession::markOpenFile()
{
    if (m_markedPath == m_file)
        return;
    OpenMarks::release(m_services.markDir, m_markedPath, m_processKey);
    m_markedPath = m_file;
    if (!m_markedPath.isEmpty())
        OpenMarks::take(m_services.markDir, m_markedPath, m_processKey);
}

void DocumentSession::checkOutsideChange()
{
    if (!m_doc.hasFile() || m_doc.modified || !m_identity.isKnown() || m_doc.insertionPlaceMode())
        return;
    if (m_identity.changeOf(m_file) != FileIdentity::Change::Changed)
        return;
    // Asked once for each change the author answered No to.
    QByteArray bytes;
    DocumentFile::ReadError error;
    QString reason;
    if (!DocumentFile::readBytes(m_file, bytes, &error, &reason))
        return;
    const FileIdentity now = FileIdentity::of(m_file, bytes);
    if (now.hash == m_declined.hash)
        return;
    const auto answer = m_services.prompter->message(Messages::reloadChangedQuestion(m_file.name()),
                                                     Messages::OutsideChangeTitle, Prompter::Icon::Question,
                                                     Prompter::Buttons::YesNo);
    if (answer == Prompter::Answer::Yes)
        openDocument(m_file, OpenSource::Listed);
    else
        m_declined = now;
}

bool DocumentSession::offerRecovery()
{
    QList<RecoveryJournal::Found> found;
    if (!m_services.recoveryDir.isEmpty()) {
        // A journal write that was killed leaves its temporary file behind.
        DocumentFile::tidyFolderAfterKilledSaves(m_services.recoveryDir);
        found = RecoveryJournal::orphans(m_services.recoveryDir, isRunning);
    }
    const QList<DocumentFile::LeftoverCopy> copies = DocumentFile::leftoverCopies();
    if (found.isEmpty() && copies.isEmpty())
        return false;
    // Work no document could hold is judged by its head and its size alone,
    // named with its size, and saved as a file instead of restored.
    QStringList entries;
    bool anyUnopenable = false;
    const auto note = [&](qint64 bytes, bool tooLarge, bool lineTooLong) {
        if (!tooLarge && !lineTooLong)
            return QString();
        anyUnopenable = true;
        return Messages::unopenableNote(bytes, lineTooLong && !tooLarge);
    };
    for (const RecoveryJournal::Found &f : found) {
        const QString name = f.entry.documentPath.isEmpty() ? Messages::NewDocumentName : nameOf(f.entry);
        entries << name + QStringLiteral("（") + f.entry.lastEdit.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"))
                       + QStringLiteral("）") + note(f.contentBytes, f.tooLarge(), f.lineTooLong());
    }
    for (const DocumentFile::LeftoverCopy &c : copies) {
        const qint64 size = sizeOf(c.copy);
        entries << Messages::leftoverCopyEntry(c.path.fileName())
                       + note(size, size > LineFile::LargestFileBytes, false);
    }
    QString question = Messages::recoveryQuestion(entries);
    if (anyUnopenable)
        question += QStringLiteral("\r\n\r\n") + Messages::RecoverySaveElsewhere;
    const int answer = m_services.prompter->choose(
        question, Messages::RecoveryTitle, Prompter::Icon::Question,
        {Messages::RecoveryRestore, Messages::RecoveryDiscard, Messages::RecoveryLater}, 0, 2);
    if (answer == 1) {
        for (const RecoveryJournal::Found &f : found)
            std::remove(f.journalPath.c_str());
        for (const DocumentFile::LeftoverCopy &c : copies)
            DocumentFile::dropLeftoverCopy(c.path);
        return false;
    }
    if (answer != 0)
        return false;
    // One window holds one document: the newest work is restored, the rest
    // waits for the next start. Unsaved edits come before a copy, which
    // stays with its file and is offered again when the file is opened.
    // What no document could hold is saved as a file, each in turn.
    std::optional<RecoveryJournal::Found> journal;
    std::optional<DocumentFile::LeftoverCopy> copy;
    for (const RecoveryJournal::Found &f : found) {
        if (f.tooLarge() || f.lineTooLong()) {
            if (saveElsewhere(f.journalPath, f.contentStart, f.contentBytes, nameOf(f.entry)))
                std::remove(f.journalPath.c_str());
        } else if (!journal) {
            journal = f;
        }
    }
    for (const DocumentFile::LeftoverCopy &c : copies) {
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
    m_services.prompter->message(Messages::saveFailed(*path, reason), Messages::ErrorTitle,
                                 Prompter::Icon::Critical, Prompter::Buttons::Ok);
    return false;
}

bool DocumentSession::restore(const DocumentFile::LeftoverCopy &copy)
{
    if (!askSaveBeforeDiscard() || !mayOpenHeld(copy.path))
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
    markOpenFile();
    m_doc.commandMode = entry.commandMode;
    m_doc.modified = true;
    // The file is whatever it is now; its next save asks if it changed since
    // the journalled document was read, which this run cannot know.
    m_identity = {};
    m_declined = {};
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
    OpenMarks::release(m_services.markDir, std::exchange(m_markedPath, FilePath()), m_processKey);
}

void DocumentSession::closeNormally()
{
    m_journal->remove();
    m_journal->settle();
    OpenMarks::release(m_services.markDir, std::exchange(m_markedPath, FilePath()), m_processKey);
}
