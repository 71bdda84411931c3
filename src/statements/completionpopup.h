#pragma once

#include "platform/filepath.h"
#include "statements/completion.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

// The list of what may be written at the caret, as the author types.

class EditorText;
class QTreeWidget;

// Appears below the caret when a key the author typed leaves a word that
// completion has offers for; Enter or Tab writes the chosen one, Esc closes
// it, and typing on goes to the editor as ever (its filters included).
// Keys the program types itself, pastes and what an input method is
// composing never open it. The context IDs of the document's folder are
// gathered on a thread of their own the first time a link's target asks
// for them.
class CompletionPopup : public QObject
{
    Q_OBJECT
public:
    // At most this many entries are listed.
    static constexpr int MaxEntries = 200;
    // The lines around the caret whose links' IDs are offered at once.
    static constexpr int NearbyLines = 2000;

    explicit CompletionPopup(EditorText *editor);
    ~CompletionPopup() override;

    void setEnabled(bool enabled);
    // The folder whose files' context IDs are offered: the document's.
    void setFolderOf(std::function<FilePath()> folder) { m_folderOf = std::move(folder); }

    // Its entries: what is written, and what it means.
    QTreeWidget *list() const { return m_list; }
    bool isShown() const;
    // What may be written at the caret now: shown, or closed when nothing.
    void offerAtCaret();
    // Writes the chosen entry in place of what was typed.
    void accept();
    void close();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList contextIds(qsizetype line);
    void gatherFolder(const FilePath &folder);

    EditorText *m_editor;
    QTreeWidget *m_list;
    bool m_enabled = true;
    Completion::Offer m_offer;
    std::function<FilePath()> m_folderOf;
    FilePath m_gathered;          // the folder whose IDs are known or asked for
    QStringList m_folderIds;
    // A key was typed since the entries were made: made again before a key
    // of the list acts on them, however fast the next key comes.
    bool m_stale = false;
};
