#pragma once

#include "platform/filepath.h"

#include <QByteArray>
#include <QList>
#include <optional>

// The copies of files written in place: a file that cannot be replaced
// through a new file has its earlier contents kept in a folder of the
// program's own until its new contents have been read back whole. A copy
// that a killed save left behind is offered at the next start, and when its
// file is opened, until the author takes it or gives it up.
class LeftoverCopies
{
public:
    // The copies in folder; none given: the per-user folder (defaultFolder()).
    LeftoverCopies() = default;
    explicit LeftoverCopies(FilePath folder) : m_folder(std::move(folder)) {}
    static FilePath defaultFolder();
    FilePath folder() const;

    struct Copy {
        FilePath path;  // the file
        FilePath copy;
    };

    // Where the copy of a file is kept (links followed), and where the name
    // of the file it belongs to is kept beside it; none when the path cannot
    // be resolved.
    FilePath copyPath(const FilePath &file) const;
    FilePath ownerPath(const FilePath &file) const;
    // That copy, when a write in place cut short left it: the file itself
    // may hold neither version then.
    std::optional<FilePath> of(const FilePath &file) const;
    // Every such copy, with the file it belongs to.
    QList<Copy> all() const;
    // The author gave the copy up, or a whole write made it needless.
    void drop(const FilePath &file) const;

    // For the write in place of target, a path with its links followed:
    // whether a copy is kept already, and keeping one. keep() returns 0 or
    // the error.
    bool existsFor(const FilePath &target) const;
    int keep(const FilePath &target, const QByteArray &earlier) const;
    void dropFor(const FilePath &target) const;

private:
    FilePath copyFor(const FilePath &target) const;
    FilePath ownerFor(const FilePath &target) const;

    FilePath m_folder;
};
