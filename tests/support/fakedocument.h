#pragma once

#include "editor/documenttext.h"

#include <QStringList>

// The document's text without an editor: what the owner put in, read back
// as the editor would give it.
class FakeDocument : public DocumentText
{
public:
    QStringList replacedBy;  // how each replacement came: "text", "bytes", "bytes before show"

    void setDocumentText(const QString &text) override
    {
        replacedBy << QStringLiteral("text");
        m_copy.setText(QString(text).replace(QStringLiteral("\r\n"), QString(QChar::ParagraphSeparator)));
    }
    LineFile::Content setDocumentBytes(const QByteArray &bytes) override
    {
        replacedBy << QStringLiteral("bytes");
        return take(bytes);
    }
    void setDocumentBytesBeforeShow(const QByteArray &bytes) override
    {
        replacedBy << QStringLiteral("bytes before show");
        take(bytes);
    }
    bool encodeDocument(QByteArray &out, LineFile::Problem *problem) const override
    {
        return m_copy.encode(out, problem);
    }
    Snapshot snapshot() const override { return Snapshot{m_copy}; }

    QString text() const { return m_copy.text(); }
    // The author typed: the whole text becomes this, and the owner hears of it.
    void type(const QString &text)
    {
        setDocumentText(text);
        replacedBy.removeLast();
        tellEdited();
    }

private:
    LineFile::Content take(const QByteArray &bytes)
    {
        LineFile::Content content = LineFile::parse(bytes);
        m_copy.setBytes(bytes, content.lineCount);
        return content;
    }
    DocumentCopy m_copy;
};
