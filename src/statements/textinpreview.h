#pragma once

#include "documents/documentlines.h"

#include <QAbstractListModel>
#include <QStringList>
#include <optional>

// The textin statements of a document in order, as the preview window lists
// them: one entry for a single textin line, one for the three lines of a
// format, indent or line-spacing group. An entry's rich text is made when it
// is first shown. After an edit only the entries near the changed lines are
// read again, so typing costs work near the caret, not over the document; a
// long statement that changed keeps showing its last look until the typing
// pauses, and is made anew then.
class TextinPreviewModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // The display role gives the entry's rich text.
    enum Role { FirstLineRole = Qt::UserRole + 1, LastLineRole };

    struct Entry
    {
        qsizetype first = 0;  // the entry's lines, counted from 0
        qsizetype last = 0;
        QStringList statements;  // each from "textin=" or "seltext" on
        mutable QString html;    // made when first asked for
        bool stale = false;      // the html is that of an earlier text

        bool sameAs(const Entry &other) const
        {
            return first == other.first && last == other.last && statements == other.statements;
        }
    };

    explicit TextinPreviewModel(QObject *parent = nullptr);

    // Statements longer than this (in characters) are made anew only when
    // the typing pauses for RenderPauseMs.
    static constexpr qsizetype LongStatement = 2000;
    static constexpr int RenderPauseMs = 300;

    // The entry that begins at a line, read from the line and the two below
    // it; none for a line that is no textin statement.
    static std::optional<Entry> entryAt(const DocumentLines &lines, qsizetype line);
    // The entry a line belongs to, read around it alone (a group may begin
    // two lines above); none for a line of no entry.
    static std::optional<Entry> entryHolding(const DocumentLines &lines, qsizetype line);

    // Reads the whole document.
    void reset(const DocumentLines &lines);
    // Lines first..oldLast were replaced by the lines first..newLast of the
    // document as it is now.
    void linesReplaced(const DocumentLines &lines, qsizetype first, qsizetype oldLast, qsizetype newLast);

    const QList<Entry> &entries() const { return m_entries; }
    // The entry that holds the line; -1 when none does.
    int rowOfLine(qsizetype line) const;
    // The first entry that ends at or below the line; rowCount() when none.
    int rowFromLine(qsizetype line) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Makes the stale entries anew now (what the pause would do).
    void renderStale();

private:
    QList<Entry> m_entries;
    class QTimer *m_renderLater;
};
