#include "linechanges.h"

#include <QTextBlock>
#include <QTextDocument>

// Working out from the document's change notices which lines each edit replaced.

LineChanges::LineChanges(QTextDocument *document, QObject *parent)
    : QObject(parent), m_document(document), m_count(document->blockCount())
{
    connect(document, &QTextDocument::contentsChange, this, &LineChanges::onContentsChange);
}

void LineChanges::onContentsChange(int position, int /*charsRemoved*/, int charsAdded)
{
    const qsizetype count = m_document->blockCount();
    const qsizetype delta = count - m_count;
    const qsizetype oldCount = m_count;
    m_count = count;
    // The lines from the change's first to the line its added text ends
    // in; as many lines fewer, or more, stood there before.
    const QTextBlock firstBlock = m_document->findBlock(position);
    const QTextBlock lastBlock = m_document->findBlock(position + charsAdded);
    qsizetype first = firstBlock.isValid() ? firstBlock.blockNumber() : count - 1;
    qsizetype newLast = lastBlock.isValid() ? lastBlock.blockNumber() : count - 1;
    qsizetype oldLast = newLast - delta;
    // A report that does not add up stands for the whole document.
    if (oldLast < first || oldLast >= oldCount) {
        first = 0;
        oldLast = oldCount - 1;
        newLast = count - 1;
    }
    emit linesReplaced(first, oldLast, newLast);
}
