#include "recoveryoffer.h"

#include "documents/messages.h"

#include <QStringList>

#include <cstdio>
#include <sys/stat.h>

QString nameOf(const RecoveryJournal::Entry &entry)
{
    return entry.documentPath.fileName();
}

qint64 sizeOf(const FilePath &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? qint64(st.st_size) : -1;
}

RecoveryOffer RecoveryOffer::find(const FilePath &journalFolder, const std::function<bool(QStringView)> &running)
{
    RecoveryOffer offer;
    if (!journalFolder.isEmpty()) {
        // A journal write that was killed leaves its temporary file behind.
        RecoveryJournal::tidy(journalFolder, running);
        offer.journals = RecoveryJournal::orphans(journalFolder, running);
    }
    offer.copies = DocumentFile::leftoverCopies();
    return offer;
}

RecoveryOffer::Answer RecoveryOffer::ask(Prompter &prompter) const
{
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
    for (const RecoveryJournal::Found &f : journals) {
        const QString name = f.entry.documentPath.isEmpty() ? Messages::NewDocumentName : nameOf(f.entry);
        entries << name + QStringLiteral("（") + f.entry.lastEdit.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"))
                       + QStringLiteral("）") + note(f.contentBytes, f.tooLarge(), f.lineTooLong());
    }
    for (const DocumentFile::LeftoverCopy &c : copies) {
        const qint64 size = sizeOf(c.copy);
        entries << Messages::leftoverCopyEntry(c.path.fileName()) + note(size, size > LineFile::LargestFileBytes, false);
    }
    QString question = Messages::recoveryQuestion(entries);
    if (anyUnopenable)
        question += QStringLiteral("\r\n\r\n") + Messages::RecoverySaveElsewhere;
    const int answer = prompter.choose(question, Messages::RecoveryTitle, Prompter::Icon::Question,
                                       {Messages::RecoveryRestore, Messages::RecoveryDiscard, Messages::RecoveryLater},
                                       0, 2);
    return answer == 0 ? Answer::Restore : answer == 1 ? Answer::Discard : Answer::Later;
}

void RecoveryOffer::discard() const
{
    for (const RecoveryJournal::Found &f : journals)
        std::remove(f.journalPath.c_str());
    for (const DocumentFile::LeftoverCopy &c : copies)
        DocumentFile::dropLeftoverCopy(c.path);
}
