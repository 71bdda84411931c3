// The work earlier runs left: found, asked about, and chosen to be
// restored, saved elsewhere or given up.
#include "recoveryoffer.h"

#include "documents/documentfile.h"
#include "documents/messages.h"
#include "platform/filesystem.h"

#include <QStringList>

QString nameOf(const RecoveryJournal::Entry &entry)
{
    return entry.documentPath.fileName();
}

qint64 sizeOf(const FilePath &path)
{
    const auto st = FileSystem::status(path);
    // A file whose status cannot be read gives -1, which is never larger than LargestFileBytes, so
    // such a copy counts as openable.
    return st ? st->size : -1;
}

RecoveryOffer RecoveryOffer::find(const FilePath &journalFolder, const LeftoverCopies &copyFolder,
                                  const std::function<bool(QStringView)> &running)
{
    RecoveryOffer offer;
    offer.copyFolder = copyFolder;
    // With no journal folder, only the leftover copies are looked for.
    if (!journalFolder.isEmpty()) {
        // A journal write that was killed leaves its temporary file behind.
        RecoveryJournal::tidy(journalFolder, running);
        offer.journals = RecoveryJournal::orphans(journalFolder, running);
    }
    offer.copies = copyFolder.all();
    return offer;
}

RecoveryOffer::Answer RecoveryOffer::ask(Prompter &prompter) const
{
    // Work no document could hold is judged by its head and its size alone,
    // named with its size, and saved as a file instead of restored.
    QStringList entries;
    bool anyUnopenable = false;
    // The note is empty for openable work. Otherwise it sets anyUnopenable, and its second
    // argument is true only for a line that is too long in a file that fits, so too large takes
    // precedence when both hold.
    const auto note = [&](qint64 bytes, bool tooLarge, bool lineTooLong) {
        if (!tooLarge && !lineTooLong)
            return QString();
        anyUnopenable = true;
        return Messages::unopenableNote(bytes, lineTooLong && !tooLarge);
    };
    for (const RecoveryJournal::Found &f : journals) {
        // A journal of a never-saved document goes by NewDocumentName, and its last edit is shown
        // in local time to the minute.
        const QString name = f.entry.documentPath.isEmpty() ? Messages::NewDocumentName : nameOf(f.entry);
        entries << name + QStringLiteral("（") + f.entry.lastEdit.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"))
                       + QStringLiteral("）") + note(f.contentBytes, f.tooLarge(), f.lineTooLong());
    }
    for (const LeftoverCopies::Copy &c : copies) {
        const qint64 size = sizeOf(c.copy);
        // A copy is judged by its size alone; its line lengths are not examined.
        entries << Messages::leftoverCopyEntry(c.path.fileName()) + note(size, size > LineFile::LargestFileBytes, false);
    }
    QString question = Messages::recoveryQuestion(entries);
    // The advice about saving elsewhere is added only when at least one entry carries a note.
    if (anyUnopenable)
        question += QStringLiteral("\r\n\r\n") + Messages::RecoverySaveElsewhere;
    const int answer = prompter.choose(question, Messages::RecoveryTitle, Prompter::Icon::Question,
                                       {Messages::RecoveryRestore, Messages::RecoveryDiscard, Messages::RecoveryLater},
                                       0, 2);
    // Button index 0 restores and 1 discards; any other index counts as Later.
    return answer == 0 ? Answer::Restore : answer == 1 ? Answer::Discard : Answer::Later;
}

void RecoveryOffer::discard() const
{
    for (const RecoveryJournal::Found &f : journals)
        FileSystem::remove(f.journalPath);
    // Copies are given up through copyFolder rather than removed as files.
    for (const LeftoverCopies::Copy &c : copies)
        copyFolder.drop(c.path);
}

RecoveryOffer::Choice RecoveryOffer::choose(const SaveElsewhere &saveElsewhere) const
{
    Choice choice;
    // Journals are taken in list order, so the first openable one becomes the choice; every
    // unopenable journal goes to saveElsewhere whether or not a choice is already made.
    for (const RecoveryJournal::Found &f : journals) {
        if (f.tooLarge() || f.lineTooLong())
            saveJournalElsewhere(f, saveElsewhere);
        else if (!choice.journal)
            choice.journal = f;
    }
    for (const LeftoverCopies::Copy &c : copies) {
        const qint64 size = sizeOf(c.copy);
        if (size > LineFile::LargestFileBytes) {
            // An oversized copy is saved whole, from offset 0 for size bytes. It is dropped only
            // when saveElsewhere reports success; otherwise it stays for the next start.
            if (saveElsewhere(c.copy, 0, size, c.path.fileName()))
                copyFolder.drop(c.path);
        } else if (!choice.copy) {
            choice.copy = c;
        }
    }
    return choice;
}

void saveJournalElsewhere(RecoveryJournal::Found found, const RecoveryOffer::SaveElsewhere &saveElsewhere)
{
    // The journal's path is kept before flatten. The saved source is found.journalPath as it
    // stands after flattening, and the file removed on success is the path kept here.
    const FilePath journal = found.journalPath;
    if (RecoveryJournal::flatten(found)
        && saveElsewhere(found.journalPath, found.contentStart, found.contentBytes, nameOf(found.entry)))
        FileSystem::remove(journal);
}

bool saveElsewhere(const Services &services, const FileDialogRequest &request, const LeftoverCopies &copies,
                   const FilePath &source, qint64 offset, qint64 length)
{
    const auto path = services.fileDialogs->saveAs(request);
    // A cancelled save dialog returns false with nothing told.
    if (!path)
        return false;
    QString reason;
    if (DocumentFile::copyInto(source, offset, length, FilePath::fromName(*path), &reason, {copies, false}))
        return true;
    // The author is told the chosen path and the reason, and false leaves the work in place for
    // the caller.
    services.prompter->message(Messages::saveFailed(*path, reason), Messages::ErrorTitle, Prompter::Icon::Critical,
                               Prompter::Buttons::Ok);
    return false;
}
