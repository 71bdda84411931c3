/*
 * Reads the context IDs named in a folder's .exs files, in name order, within limits on the number
 * of files and on bytes per file and in total. Each file is read up to FileBytes or whatever
 * remains of TotalBytes, decoded as CP932 and scanned line by line with Completion::contextIdsOf.
 * The result is sorted with no duplicates.
 */
#include "contextidfiles.h"

#include "platform/cp932.h"
#include "platform/filesystem.h"
#include "statements/completion.h"

#include <QSet>
#include <algorithm>

// Gathering a folder's context IDs within the limits.
namespace ContextIdFiles {

QStringList inFolder(const FilePath &folder)
{
    QList<QByteArray> names = FileSystem::namesIn(folder);
    // Sorting the names makes the files that fit within the limits the same on every run.
    std::sort(names.begin(), names.end());
    QSet<QString> ids;
    int files = 0;
    qsizetype total = 0;
    QByteArray bytes;
    for (const QByteArray &name : names) {
        // The limits are checked before each file. Files counts every file opened, including those
        // that turn out empty.
        if (files >= MaxFiles || total >= TotalBytes)
            break;
        // The extension is compared without regard to case.
        if (!name.toLower().endsWith(".exs"))
            continue;
        const FilePath path = folder / name;
        if (!FileSystem::isRegularFile(path))
            continue;
        int err = 0;
        FileSystem::File file = FileSystem::File::open(path, FileSystem::File::Mode::Read, &err);
        if (!file.isOpen())
            continue;
        ++files;
        // Never reads past the total. With 10 bytes of TotalBytes left, at most 10 bytes are read,
        // however large FileBytes is.
        bytes.resize(std::min(FileBytes, TotalBytes - total));
        const qsizetype got = file.read(bytes.data(), bytes.size(), &err);
        // An empty or failed read skips the file and adds nothing to the total.
        if (got <= 0)
            continue;
        total += got;
        // The buffer is reused for each file, so it is trimmed to the bytes this read returned
        // before decoding.
        bytes.truncate(got);
        const QString text = Cp932::decode(bytes);
        for (QStringView line : QStringView(text).split(QLatin1Char('\n')))
            Completion::contextIdsOf(line, ids);
    }
    QStringList sorted(ids.begin(), ids.end());
    sorted.sort();
    return sorted;
}

}  // namespace ContextIdFiles
