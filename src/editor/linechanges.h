#pragma once

#include <QObject>

// Telling, after each edit of the document, which of its lines were replaced.

class QTextDocument;

// Which lines an edit of the document replaced: what the statement marks
// and the preview need to redo their work for those lines only, whatever the
// edit was (typing, a paste, undo, a load of a whole file).
class LineChanges : public QObject
{
    Q_OBJECT
public:
    explicit LineChanges(QTextDocument *document, QObject *parent = nullptr);

signals:
    // Lines first..oldLast (counted from 0, as they were) are now the lines
    // first..newLast; the lines below them moved by newLast - oldLast.
    void linesReplaced(qsizetype first, qsizetype oldLast, qsizetype newLast);

private:
    void onContentsChange(int position, int charsRemoved, int charsAdded);

    QTextDocument *m_document;
    qsizetype m_count;  // lines before the change
};
