#include "documentsession.h"

// The document's owner, its part that keeps the author's work safe from
// everything outside this window: other programs changing the file, other
// running copies of this program opening it, and the end of the program
// before a save (the recovery journal and copies of cut saves offered at the
// next start).

#include "app/documentjournal.h"
#include "documents/messages.h"
#include "documents/openlocks.h"
#include "editor/editortext.h"
#include "platform/processes.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Journals and open-file marks are named after their process.
bool isRunning(QStringView processKey)
{
    const auto process = ProcessIdentity::fromKey(processKey);
    return process && Processes::isRunning(*process);
}

}  // namespace

// ---- other programs, other copies of this one, and recovery -------------------

bool DocumentSession::mayOpenHeld(const QString &path)
{
    if (path == m_markedPath)
        return true;
    const bool held = OpenLocks::heldElsewhere(m_services.lockDir, path, m_processKey, isRunning);
    return !held
           || m_services.prompter->message(Messages::openElsewhereQuestion(path), Messages::OpenElsewhereTitle,
                                           Prompter::Icon::Exclamation, Prompter::Buttons::YesNo)
                  == Prompter::Answer::Yes;
}

void DocumentSession::markOpenFile()
{
    if (m_markedPath == m_doc.filePath)
        return;
    OpenLocks::release(m_services.lockDir, m_markedPath, m_processKey);
    m_markedPath = m_doc.filePath;
    if (!m_markedPath.isEmpty())
        OpenLocks::take(m_services.lockDir, m_markedPath, m_processKey);
}

void DocumentSession::checkOutsideChange()
{
    if (!m_doc.hasFile() || m_doc.modified || !m_identity.isKnown() || m_doc.insertionPlaceMode())
        return;
    if (m_identity.changeOf(m_doc.filePath) != FileIdentity::Change::Changed)
        return;
    // Asked once for each change the author answered No to.
    QByteArray bytes;
    DocumentFile::ReadError error;
    QString reason;
    if (!DocumentFile::readBytes(m_doc.filePath, bytes, &error, &reason))
        return;
    const FileIdentity now = FileIdentity::of(m_doc.filePath, bytes);
    if (now.hash == m_declined.hash)
        return;
    const auto answer = m_services.prompter->message(Messages::reloadChangedQuestion(m_doc.filePath),
                                                     Messages::OutsideChangeTitle, Prompter::Icon::Question,
                                                     Prompter::Buttons::YesNo);
    if (answer == Prompter::Answer::Yes)
        openDocument(m_doc.filePath, OpenSource::Listed);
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
    QStringList entries;
    for (const RecoveryJournal::Found &f : found) {
        const QString name = f.entry.documentPath.isEmpty() ? Messages::NewDocumentName
                                                            : QFileInfo(f.entry.documentPath).fileName();
        entries << name + QStringLiteral("（") + f.entry.lastEdit.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"))
                       + QStringLiteral("）");
    }
    for (const DocumentFile::LeftoverCopy &c : copies)
        entries << Messages::leftoverCopyEntry(QFileInfo(c.path).fileName());
    const int answer = m_services.prompter->choose(
        Messages::recoveryQuestion(entries), Messages::RecoveryTitle, Prompter::Icon::Question,
        {Messages::RecoveryRestore, Messages::RecoveryDiscard, Messages::RecoveryLater}, 0, 2);
    if (answer == 1) {
        for (const RecoveryJournal::Found &f : found)
            QFile::remove(f.journalPath);
        for (const DocumentFile::LeftoverCopy &c : copies)
            DocumentFile::dropLeftoverCopy(c.path);
        return false;
    }
    if (answer != 0)
        return false;
    // One window holds one document: the newest work is restored, the rest
    // waits for the next start. Unsaved edits come before a copy, which
    // stays with its file and is offered again when the file is opened.
    return found.isEmpty() ? restore(copies.first()) : restore(found.first().journalPath, found.first().entry);
}

bool DocumentSession::restore(const DocumentFile::LeftoverCopy &copy)
{
    if (!askSaveBeforeDiscard() || !mayOpenHeld(copy.path))
        return false;
    DocumentFile::ReadResult failure;
    if (loadDocument(copy.path, false, &failure, true))
        return true;
    m_services.prompter->message(Messages::openFailed(copy.path, failure.reason), Messages::ErrorTitle,
                                 Prompter::Icon::Critical, Prompter::Buttons::Ok);
    return false;
}

bool DocumentSession::restore(const QString &journalPath, const RecoveryJournal::Entry &entry)
{
    if (!askSaveBeforeDiscard())
        return false;
    emit aboutToReplaceText();
    if (entry.encoding == RecoveryJournal::Encoding::CodePage && m_startingUp)
        m_editor->setDocumentBytesBeforeShow(entry.content);
    else if (entry.encoding == RecoveryJournal::Encoding::CodePage)
        m_editor->setDocumentBytes(entry.content);
    else
        m_editor->setDocumentText(QString::fromUtf8(entry.content));
    m_doc.filePath = entry.documentPath;
    markOpenFile();
    m_doc.commandMode = entry.commandMode;
    m_doc.modified = true;
    // The file is whatever it is now; its next save asks if it changed since
    // the journalled document was read, which this run cannot know.
    m_identity = {};
    m_declined = {};
    // The journal stays until the document is saved or given up.
    m_journal->adopt(journalPath);
    emit stateChanged();
    return true;
}

void DocumentSession::keepForRecovery()
{
    if (m_doc.modified)
        m_journal->writeNow();
    m_journal->settle();
    OpenLocks::release(m_services.lockDir, std::exchange(m_markedPath, QString()), m_processKey);
}

void DocumentSession::closeNormally()
{
    m_journal->remove();
    m_journal->settle();
    OpenLocks::release(m_services.lockDir, std::exchange(m_markedPath, QString()), m_processKey);
}
