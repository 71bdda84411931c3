#pragma once

#include "documents/linefile.h"
#include "editor/documentcopy.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The document's text as its owner reaches it: replaced as a whole by a
// load, a new document or a restore, encoded by a save, copied by the
// recovery journal. The editor control implements it; tests use a plain
// fake, so the owner runs without a window.
class DocumentText
{
public:
    virtual ~DocumentText() = default;

    // Replaces the whole text (one change, as a load does).
    virtual void setDocumentText(const QString &text) = 0;
    // Puts a read file in, its bytes decoded as the code page (kept where
    // they are no text). Gives back the figures of its lines.
    virtual LineFile::Content setDocumentBytes(const QByteArray &bytes) = 0;
    // The same before the window is first shown: the text may go in later,
    // which is no change to anyone watching.
    virtual void setDocumentBytesBeforeShow(const QByteArray &bytes) = 0;

    // The file's bytes: every line followed by CR LF. When a line cannot be
    // saved: false, with the reason (when asked for).
    virtual bool encodeDocument(QByteArray &out, LineFile::Problem *problem) const = 0;

    // The lines and their kept bytes, taken at once; encoding them, the slow
    // part, may run on another thread.
    struct Snapshot {
        DocumentCopy lines;
        // The bytes encodeDocument() gives.
        bool encode(QByteArray &out, LineFile::Problem *problem) const { return lines.encode(out, problem); }
        // The lines joined with CR LF.
        QString text() const { return lines.text(); }
    };
    virtual Snapshot snapshot() const = 0;

    // The owner hears of every edit of the author's from the text itself,
    // after the edit is in.
    void setEditListener(std::function<void()> listener) { m_editListener = std::move(listener); }

protected:
    void tellEdited() const
    {
        if (m_editListener)
            m_editListener();
    }

private:
    std::function<void()> m_editListener;
};
