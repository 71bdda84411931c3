// The steps of opening a file up to the editor's door, and what a failed
// opening tells the author.
#include "documentopening.h"

#include "documents/messages.h"
#include "documents/utf8document.h"

namespace DocumentOpening {
namespace {

// The whole file is read before the editor is touched, so a failure
// changes nothing.
bool readFile(Opening &o, std::optional<QByteArray> read)
{
    if (read)
        o.incoming.bytes = std::move(*read);
    else if (!DocumentFile::readBytes(o.path, o.incoming.bytes, &o.failure.error, &o.failure.reason))
        return false;
    DocumentFile::tidyAfterKilledSaves(o.path);
    return true;
}

// A save in place that was cut short: the file may hold neither version,
// the copy holds the last whole one.
void takeLeftoverCopy(Opening &o, const Context &c, bool takeCopy)
{
    const auto copy = c.copies.of(o.path);
    if (!copy)
        return;
    const auto takeIt = [&] {
        const Hourglass::Shown question(c.hourglass, Hourglass::Pointer::Question);
        return c.prompter->message(Messages::leftoverCopyQuestion(o.path.name()), Messages::RecoveryTitle,
                                   Prompter::Icon::Exclamation, Prompter::Buttons::YesNo)
               == Prompter::Answer::Yes;
    };
    QByteArray kept;
    if (!DocumentFile::readBytes(*copy, kept, &o.failure.error, &o.failure.reason))
        return;
    if (takeCopy || takeIt()) {
        o.fileBytes = std::exchange(o.incoming.bytes, std::move(kept));
        o.fromCopy = true;
    } else {
        // The file as it is, by the author's choice: the copy stays until
        // the author gives it up at a start, whatever is saved meanwhile.
        o.copyDeclined = true;
    }
}

// A line Qt would take minutes to lay out is refused before the editor is
// touched.
bool fitsTheEditor(Opening &o)
{
    const auto line = LineFile::firstLineLongerThan(o.incoming.bytes);
    if (!line)
        return true;
    o.failure.error = DocumentFile::ReadError::LineTooLong;
    o.failure.reason = Messages::lineTooLong(line->line, line->bytes);
    return false;
}

// A file that another editor wrote in UTF-8: its text read as UTF-8 when the
// author agrees; the next save writes it in the code page. Otherwise the
// file is read as every file is, byte for byte.
void offerUtf8Reading(Opening &o, const Context &c)
{
    const QByteArray &bytes = o.incoming.bytes;
    if (!Utf8Document::worthOffering(bytes))
        return;
    const auto readings = Utf8Document::firstDifference(bytes);
    const QString text = readings ? Messages::utf8Question(readings->line, readings->asUtf8, readings->asCodePage)
                                  : Messages::Utf8Question;
    const auto answer = [&] {
        const Hourglass::Shown question(c.hourglass, Hourglass::Pointer::Question);
        return c.prompter->message(text, Messages::Utf8Title, Prompter::Icon::Question, Prompter::Buttons::YesNo);
    }();
    if (answer == Prompter::Answer::Yes)
        o.incoming.text = Utf8Document::text(bytes);
}

}  // namespace

bool prepare(Opening &o, const Context &context, bool takeCopy, std::optional<QByteArray> read)
{
    if (!readFile(o, std::move(read)))
        return false;
    takeLeftoverCopy(o, context, takeCopy);
    if (!fitsTheEditor(o))
        return false;
    offerUtf8Reading(o, context);
    return true;
}

std::optional<LineFile::LongLine> fromJournal(const RecoveryJournal::Entry &entry, Incoming &incoming)
{
    if (entry.encoding == RecoveryJournal::Encoding::CodePage) {
        incoming.bytes = entry.content;
        return LineFile::firstLineLongerThan(entry.content);
    }
    incoming.text = QString::fromUtf8(entry.content);
    return LineFile::firstLineLongerThan(QStringView(*incoming.text));
}

QString failureText(const FilePath &path, const DocumentFile::ReadResult &failure, Source source)
{
    // A listed file names itself: the author may not know which of several
    // it was, or that a quoted path was taken as written.
    if (source == Source::Listed)
        return Messages::openFailed(path.name(), failure.reason);
    switch (failure.error) {
    case DocumentFile::ReadError::OutOfMemory:
        return Messages::OutOfMemory;
    case DocumentFile::ReadError::NotFound:
        return Messages::FileNotFound;
    case DocumentFile::ReadError::LineTooLong:
    case DocumentFile::ReadError::TooLarge:
        // Said whichever way the file came: it is there and readable, and
        // nothing else would tell why it does not open.
        return Messages::openFailed(path.name(), failure.reason);
    default:
        // A recent entry reports only a missing file and a lack of memory;
        // the open dialog names every other failure too.
        return source == Source::Dialog ? Messages::openFailed(path.name(), failure.reason) : QString();
    }
}

}  // namespace DocumentOpening
