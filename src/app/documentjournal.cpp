// The journal written two seconds after an edit (five at most while typing
// goes on), its snapshot encoded and written on a thread of its own.
#include "documentjournal.h"

#include "documents/documentfile.h"
#include "editor/documenttext.h"
#include "platform/filesystem.h"
#include "platform/processes.h"

namespace {

constexpr int QuietMs = 2000;     // after the last edit
constexpr int MostWaitMs = 5000;  // while typing goes on

}  // namespace

DocumentJournal::DocumentJournal(DocumentText *editor, const FilePath &folder, const QString &processKey)
    : m_editor(editor)
{
    if (!folder.isEmpty())
        m_path = RecoveryJournal::pathFor(folder, processKey);
    m_quiet.setSingleShot(true);
    connect(&m_quiet, &QTimer::timeout, this, &DocumentJournal::startWrite);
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
    if (!m_unwrittenSince.isValid())
        m_unwrittenSince.start();
    const qint64 waited = m_unwrittenSince.elapsed();
    m_quiet.start(int(std::clamp<qint64>(MostWaitMs - waited, 0, QuietMs)));
}

void DocumentJournal::startWrite()
{
    m_unwrittenSince.invalidate();
    RecoveryJournal::Entry head;
    head.documentPath = m_documentPath;
    head.lastEdit = m_lastEdit;
    head.commandMode = m_commandMode;
    head.file = m_file;
    // Only the snapshot is taken here; encoding a large document takes a
    // while, and the author goes on typing meanwhile.
    m_writer.start([this, path = m_path, e = std::move(head), document = m_editor->snapshot()]() mutable {
        Processes::runInBackground();
        // The bytes a save would write; a document that no save could write
        // (a character outside the code page) is kept as its text.
        if (document.encode(e.content, nullptr)) {
            e.longestLine = LineFile::longestLine(e.content);
        } else {
            e.encoding = RecoveryJournal::Encoding::Utf8;
            const QString text = document.text();
            e.longestLine = LineFile::longestLine(QStringView(text));
            e.content = text.toUtf8();
        }
        FileSystem::makeFolder(path.folder());
        QString reason;
        const bool ok = DocumentFile::write(path, RecoveryJournal::serialize(e), &reason);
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
    if (ok)
        emit keptAgain();
    else
        emit notKept(reason);
}

void DocumentJournal::writeNow()
{
    if (m_path.isEmpty() || !m_lastEdit.isValid())
        return;
    m_quiet.stop();
    startWrite();
    settle();
}

void DocumentJournal::remove()
{
    m_quiet.stop();
    m_unwrittenSince.invalidate();
    m_lastEdit = QDateTime();
    if (m_path.isEmpty())
        return;
    m_writer.start([path = m_path] { FileSystem::remove(path); });
}

bool DocumentJournal::adopt(const FilePath &earlierJournal)
{
    if (m_path.isEmpty())
        return false;
    settle();
    return FileSystem::rename(earlierJournal, m_path);
}

void DocumentJournal::settle()
{
    m_writer.waitForDone();
}
