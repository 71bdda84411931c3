#pragma once

#include "platform/filepath.h"

#include <QList>

class QDragMoveEvent;
class QDropEvent;
class QMimeData;

// The editor as a drop target for local files only.

// Dragged text is refused, not inserted, and so is text dragged within the
// editor, a remote address or a mix of files and anything else.
namespace FileDrops {

// The local files a drag carries, in its order, as the file system names
// them; empty when it carries anything else.
QList<FilePath> localFiles(const QMimeData *data);
// A drag over the editor: taken as a copy when it carries local files,
// refused otherwise.
void answerDrag(QDragMoveEvent *event);
// A drop: the local files it carries, the drop taken as a copy; empty, and
// the drop refused, when it carries anything else.
QList<FilePath> takeDrop(QDropEvent *event);

}  // namespace FileDrops
