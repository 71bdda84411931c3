#pragma once

#include "documents/backgrounddecoder.h"
#include "documents/linefile.h"

#include <QByteArray>
#include <QStringView>
#include <functional>
#include <memory>

class QPlainTextEdit;
class QTextCursor;

// A large read file going into the editor piece by piece, so that its first lines are painted while the rest
// goes in.

// The file's bytes are decoded a few pieces ahead on a thread of their own.
// The first piece replaces the text as a load does (the editor replaces it);
// each later one goes in at the end after the window has had its turn to
// paint. Only events that are not the author's are handled meanwhile
// (painting, timers): keys and clicks wait, in their order, until the whole
// text is in. The busy cursor shows for as long as the arrival lives.
class LargeFileArrival
{
public:
    // beforeLayout sees each piece before Qt lays it out.
    LargeFileArrival(QByteArray bytes, QPlainTextEdit *editor,
                     std::function<void(QStringView piece)> beforeLayout);
    LargeFileArrival(const LargeFileArrival &) = delete;
    LargeFileArrival &operator=(const LargeFileArrival &) = delete;

    const QByteArray &bytes() const { return m_bytes; }
    // What the status bar counts while the file arrives: all of its bytes.
    qint64 byteCount() const { return m_byteCount; }

    // The first piece, put in at the cursor of the editor's replacement.
    void putFirstPiece(QTextCursor &cursor);
    // The other pieces, the window painting between them: true once all are
    // in. False when the arrival ended meanwhile: something that needed the
    // whole text put the rest in, or another text took its place; either
    // drops the arrival, so its owner's pointer is read after every paint.
    static bool putRestBetweenPaints(const std::unique_ptr<LargeFileArrival> &arrival);
    // The other pieces at once, for whatever needs the whole text now.
    void putRest();
    // Once every piece is in: the figures of the file's lines.
    LineFile::Content finish() { return m_decoder.finish(); }

private:
    bool putNextPiece();

    // First, so that the cursor comes back once all the rest is gone.
    struct BusyCursor {
        BusyCursor();
        ~BusyCursor();
    } m_busy;
    QPlainTextEdit *m_editor;
    std::function<void(QStringView)> m_beforeLayout;
    const QByteArray m_bytes;
    const qint64 m_byteCount;
    BackgroundDecoder m_decoder;  // last: it reads the bytes above
};
