#include "filedrops.h"

#include "documents/commandline.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

// Which drags and drops the editor takes: local files, as a copy.

namespace FileDrops {

QList<FilePath> localFiles(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    // The list's own bytes: a URL made text puts U+FFFD for every byte of a
    // name that is not UTF-8, which then names no file.
    const QList<FilePath> files = CommandLine::droppedFiles(data->data(QStringLiteral("text/uri-list")));
    // A remote address among them, or a file with no name: none is taken.
    if (files.size() != data->urls().size())
        return {};
    for (const FilePath &file : files) {
        if (file.baseBytes().isEmpty())
            return {};
    }
    return files;
}

void answerDrag(QDragMoveEvent *event)
{
    if (!localFiles(event->mimeData()).isEmpty() && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

QList<FilePath> takeDrop(QDropEvent *event)
{
    const QList<FilePath> paths = localFiles(event->mimeData());
    if (paths.isEmpty() || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return {};
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return paths;
}

}  // namespace FileDrops
