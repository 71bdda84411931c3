#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A document's lines as the statement checks and the preview read them, so
// that the editor can hand over its blocks one by one instead of a copy of
// the whole text.
class DocumentLines
{
public:
    virtual ~DocumentLines() = default;
    virtual qsizetype count() const = 0;
    virtual QString text(qsizetype line) const = 0;
    // The bytes the line was read with, while its text is still theirs: the
    // save writes those, so a line it would otherwise refuse is saved.
    virtual const QByteArray *keptBytes(qsizetype /*line*/) const { return nullptr; }
};

// The lines of a list: a whole text at once, or a test's lines.
class LineList : public DocumentLines
{
public:
    explicit LineList(QStringList lines) : m_lines(std::move(lines)) {}
    qsizetype count() const override { return m_lines.size(); }
    QString text(qsizetype line) const override { return m_lines.value(line); }

private:
    QStringList m_lines;
};
