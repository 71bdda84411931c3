#pragma once

#include "platform/filepath.h"

#include <QByteArray>

// What the program last read from or wrote to a document's file, to notice
// when another program has changed it since: the file's size, modification
// time, status change time and inode, and a hash of its content. A file
// touched but not changed (same content) does not count as changed. The
// status change time cannot be set back by anyone: a rewrite in place that
// puts the old modification time back is still seen.
struct FileIdentity {
    enum class Change { None, Changed, Gone };

    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 statusChangedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    QByteArray hash;

    bool isKnown() const { return !hash.isEmpty(); }

    // The file as it stands now, holding these bytes (just read or written).
    static FileIdentity of(const FilePath &path, const QByteArray &bytes);
    // How the file at path differs from this identity. Where the file had
    // to be read to tell, its bytes, when given.
    Change changeOf(const FilePath &path, QByteArray *read = nullptr) const;

    bool operator==(const FileIdentity &) const = default;
};
