#pragma once

#include "documents/documentfile.h"
#include "documents/recoveryjournal.h"
#include "platform/services.h"

#include <QByteArray>
#include <optional>

// The steps of opening a file before the editor is touched: the file read
// whole, a copy that a save in place cut short offered instead, the lines
// measured against what the editor can lay out, and a file another editor
// wrote in UTF-8 offered to be read as such. A step that fails ends the
// opening with the failure, and nothing has changed.
namespace DocumentOpening {

// Where a document to open comes from; each source reports failures its
// own way. A listed file (command line, drop, the chooser) is loaded as it
// is: command mode, the recent list and the dialogs' folder stay as they were.
enum class Source { Dialog, RecentEntry, Listed };

// A text on its way into the editor: the code page's bytes, or the text
// itself when a file is read as UTF-8 (or a journal kept it as text).
struct Incoming {
    QByteArray bytes;
    std::optional<QString> text;
};

// One file on its way into the editor.
struct Opening {
    FilePath path;
    Incoming incoming;
    QByteArray fileBytes;  // the file as it is, when the editor takes a leftover copy instead
    bool fromCopy = false;
    bool copyDeclined = false;  // the author chose the file over its leftover copy
    DocumentFile::ReadResult failure;
};

// What a step needs of the world.
struct Context {
    Prompter *prompter = nullptr;
    Hourglass *hourglass = nullptr;
    LeftoverCopies copies;
};

// Runs the steps on o.path. read: the file's bytes when they were read
// already (a change noticed on the disk), so the file is read once.
// takeCopy: a copy a cut save left is taken without asking.
bool prepare(Opening &o, const Context &context, bool takeCopy, std::optional<QByteArray> read = std::nullopt);

// A journal's content as it goes into the editor, measured: the first line
// longer than the editor takes, if any. A journal whose head does not say
// its longest line (or says it wrongly) is measured only now that it is read.
std::optional<LineFile::LongLine> fromJournal(const RecoveryJournal::Entry &entry, Incoming &incoming);

// What the author is told when an opening from source failed; empty when
// the source reports nothing.
QString failureText(const FilePath &path, const DocumentFile::ReadResult &failure, Source source);

}  // namespace DocumentOpening
