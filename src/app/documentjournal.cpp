// The journal written within a second of an edit: the whole document the
// first time, the lines changed since after that, on a thread of its own.
#include "documentjournal.h"

#include "documents/documentfile.h"
#include "documents/messages.h"
#include "editor/documenttext.h"
#include "platform/filesystem.h"
#include "platform/systemreason.h"

namespace {

// From an edit to its write: the edits of a second go as one record. The
// first write, the whole document, starts at once: it takes longest.
constexpr int DueMs = 1000;

// Appends bytes at offset at of the journal and syncs them; on failure the
// journal is cut back to what it held.
bool append(const FilePath &path, qint64 at, const QByteArray &bytes, QString *reason)
{
    int err = 0;
    FileSystem::File file = FileSystem::File::open(path, FileSystem::File::Mode::ReadWrite, &err);
    if (file.isOpen()) {
        if (file.writeAll(bytes.constData(), bytes.size(), &err, at) && file.sync(&err))
            return true;
        int ignored = 0;
        file.truncate(at, &ignored);
    }
    *reason = SystemReason::text(err);
    return false;
}

}  // namespace

DocumentJournal::DocumentJournal(DocumentText *editor, const FilePath &folder, const QString &processKey)
    : m_editor(editor)
{
    if (!folder.isEmpty())
        m_path = RecoveryJournal::pathFor(folder, processKey);
    m_due.setSingleShot(true);
    connect(&m_due, &QTimer::timeout, this, &DocumentJournal::startWrite);
    m_writer.setMaxThreadCount(1);
}

DocumentJournal::~DocumentJournal()
{
    settle();
}

void DocumentJournal::edited(const FilePath &documentPath, bool commandMode, const FileIdentity &file)
{
    if (m_path.isEmpty())
        return;
    m_documentPath = documentPath;
    m_commandMode = commandMode;
    m_file = file;
    m_lastEdit = QDateTime::currentDateTimeUtc();
    // Not put off by later edits: typing that goes on is written as it goes.
    if (!m_due.isActive())
        m_due.start(m_begun ? DueMs : 0);
}

void DocumentJournal::startWrite()
{
    m_due.stop();
    m_begun = true;
    RecoveryJournal::Entry head;
    head.documentPath = m_documentPath;
    head.lastEdit = m_lastEdit;
    head.commandMode = m_commandMode;
    head.file = m_file;
    // Only the list of lines is copied here; what changed is found and
    // encoded on the writer's thread while the author goes on typing.
    // The writer runs at the program's own priority: a record costs a few
    // milliseconds, and at a lower one a busy machine kept even those
    // from the disk for seconds.
    m_writer.start([this, path = m_path, head = std::move(head), document = m_editor->snapshot()] {
        FileSystem::makeFolder(path.folder());
        QString reason;
        JournalWriter::Write w = m_journal.prepare(document.lines, head);
        bool ok = w.whole ? DocumentFile::write(path, w.bytes, &reason) : append(path, w.at, w.bytes, &reason);
        if (!ok && !w.whole) {
            // The journal is not as it was written (removed, or its drive
            // full): written whole instead.
            m_journal.forget();
            w = m_journal.prepare(document.lines, head);
            ok = DocumentFile::write(path, w.bytes, &reason);
        }
        m_journal.done(ok);
        // Told on the thread this object lives in; dropped if it is gone.
        QMetaObject::invokeMethod(
            this, [this, ok, reason] { written(ok, reason); }, Qt::QueuedConnection);
    });
}

void DocumentJournal::written(bool ok, const QString &reason)
{
    if (ok == !m_failing)
        return;
    m_failing = !ok;
    emit notice(!ok, ok ? Messages::JournalKeptAgain : Messages::journalNotKept(reason));
}

void DocumentJournal::writeNow()
{
    if (m_path.isEmpty() || !m_lastEdit.isValid())
        return;
    startWrite();
    settle();
}

void DocumentJournal::remove()
{
    m_due.stop();
    m_begun = false;
    m_lastEdit = QDateTime();
    if (m_path.isEmpty())
        return;
    m_writer.start([this, path = m_path] {
        FileSystem::remove(path);
        m_journal.forget();
    });
}

bool DocumentJournal::adopt(const FilePath &earlierJournal)
{
    if (m_path.isEmpty())
        return false;
    settle();
    // Another run's journal: this run's next write starts it anew.
    m_journal.forget();
    m_begun = false;
    return FileSystem::rename(earlierJournal, m_path);
}

void DocumentJournal::settle()
{
    m_writer.waitForDone();
}
