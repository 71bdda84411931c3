/*
 * Presents the editor's blocks as DocumentLines: every call looks its line up again with
 * findBlockByNumber, so nothing is cached and each answer follows the document's current text.
 */
#pragma once

#include "documents/documentlines.h"
#include "editor/editortext.h"

#include <QTextBlock>
#include <QTextDocument>

// The editor's lines, read from its blocks one at a time.
class EditorLines : public DocumentLines
{
public:
    explicit EditorLines(const EditorText *editor) : m_editor(editor) {}

    qsizetype count() const override { return m_editor->document()->blockCount(); }
    QString text(qsizetype line) const override { return block(line).text(); }
    const QByteArray *keptBytes(qsizetype line) const override { return m_editor->keptBytes(block(line)); }

private:
    QTextBlock block(qsizetype line) const { return m_editor->document()->findBlockByNumber(int(line)); }

    const EditorText *m_editor;
};
