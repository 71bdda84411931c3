// The copies of files written in place, in a folder of their own, and
// which file each belongs to.
#include "leftovercopies.h"

#include "documents/replacefile.h"
#include "platform/filesystem.h"

#include <climits>

namespace {

std::optional<FilePath> resolved(const FilePath &path)
{
    if (path.isEmpty())
        return std::nullopt;
    return FileSystem::resolveLinks(path);
}

}  // namespace

FilePath LeftoverCopies::defaultFolder()
{
    return FileSystem::cacheFolder() / "recovery";
}

FilePath LeftoverCopies::folder() const
{
    return m_folder.isEmpty() ? defaultFolder() : m_folder;
}

// One name per file, so that a copy left by a killed save is replaced and
// removed by the next one.
FilePath LeftoverCopies::copyFor(const FilePath &target) const
{
    QByteArray base = target.baseBytes();
    if (base.size() > 150)
        base = base.right(150);
    return folder() / QByteArray(ReplaceFile::shortHash(target.bytes()) + '-' + base);
}

// The copy's name is too short to tell which file it belongs to, and a copy
// is offered at the next start without the file being opened first.
FilePath LeftoverCopies::ownerFor(const FilePath &target) const
{
    return folder() / QByteArray("." + ReplaceFile::shortHash(target.bytes()) + ".original");
}

FilePath LeftoverCopies::copyPath(const FilePath &file) const
{
    const auto target = resolved(file);
    return target ? copyFor(*target) : FilePath();
}

FilePath LeftoverCopies::ownerPath(const FilePath &file) const
{
    const auto target = resolved(file);
    return target ? ownerFor(*target) : FilePath();
}

std::optional<FilePath> LeftoverCopies::of(const FilePath &file) const
{
    const FilePath copy = copyPath(file);
    if (copy.isEmpty() || !FileSystem::isRegularFile(copy))
        return std::nullopt;
    return copy;
}

QList<LeftoverCopies::Copy> LeftoverCopies::all() const
{
    QList<Copy> found;
    const FilePath dir = folder();
    for (const QByteArray &name : FileSystem::namesIn(dir)) {
        if (!name.startsWith('.') || !name.endsWith(".original"))
            continue;
        const FilePath ownerPath = dir / name;
        int err = 0;
        FileSystem::File owner = FileSystem::File::open(ownerPath, FileSystem::File::Mode::Read, &err);
        if (!owner.isOpen())
            continue;
        QByteArray target(PATH_MAX + 1, Qt::Uninitialized);
        const qsizetype n = owner.read(target.data(), target.size(), &err);
        if (n <= 0)
            continue;
        target.truncate(n);
        const FilePath path = FilePath::fromBytes(target);
        // An owner file that is not this copy's: never trusted.
        if (ownerFor(path) != ownerPath)
            continue;
        if (const auto copy = of(path))
            found.append({path, *copy});
    }
    return found;
}

void LeftoverCopies::drop(const FilePath &file) const
{
    if (const auto target = resolved(file))
        dropFor(*target);
}

bool LeftoverCopies::existsFor(const FilePath &target) const
{
    // A write of the copy that a killed save cut short is no copy.
    const FilePath copy = copyFor(target);
    ReplaceFile::removeStaleTemporaries(copy);
    return FileSystem::status(copy).has_value();
}

int LeftoverCopies::keep(const FilePath &target, const QByteArray &earlier) const
{
    const FilePath copy = copyFor(target);
    FileSystem::makeFolder(folder());
    bool noTemporary = false;
    // Which file it was matters less than the copy itself: no owner only
    // means the copy is offered when its file is opened.
    ReplaceFile::replace(ownerFor(target), nullptr, SaveContent::bytes(target.bytes()), &noTemporary);
    return ReplaceFile::replace(copy, nullptr, SaveContent::bytes(earlier), &noTemporary);
}

void LeftoverCopies::dropFor(const FilePath &target) const
{
    const FilePath copy = copyFor(target), owner = ownerFor(target);
    FileSystem::remove(copy);
    FileSystem::remove(owner);
    // Writes of either that a killed save cut short.
    ReplaceFile::removeStaleTemporaries(copy);
    ReplaceFile::removeStaleTemporaries(owner);
}
