#pragma once

#include "documents/openmarks.h"
#include "platform/services.h"

// The document's side of the open-file marks: before a file is opened, the
// question when another running copy of the program has it open; while it
// is open, this copy's mark on it, which follows the document's file.
class OpenFileMarks
{
public:
    OpenFileMarks(const FilePath &folder, const QString &processKey, Prompter *prompter,
                  OpenMarks::Running running);
    ~OpenFileMarks();
    OpenFileMarks(const OpenFileMarks &) = delete;
    OpenFileMarks &operator=(const OpenFileMarks &) = delete;

    // False when another running copy has path open and the author would
    // rather not open it twice. The file marked here is never asked about.
    bool mayOpen(const FilePath &path);
    // The mark moves to path; an empty path takes it away.
    void follow(const FilePath &path);
    const FilePath &marked() const { return m_marked; }

private:
    FilePath m_folder;
    QString m_processKey;
    Prompter *m_prompter;
    OpenMarks::Running m_running;
    FilePath m_marked;
};
