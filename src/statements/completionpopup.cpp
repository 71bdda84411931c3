/*
 * Shows Completion's offers in a frameless tool-tip list below the editor's caret and writes the
 * chosen one. An event filter on the editor and its viewport drives it. Typed keys mark the offer
 * stale and recompute it after the editor has handled them; list keys move, accept or close; focus
 * loss, clicks and input-method events close it. Context IDs come from the lines near the caret
 * plus the folder's files. The files are read once per folder on the global thread pool, and the
 * result returns to the GUI thread by a queued call.
 */
#include "completionpopup.h"

#include "editor/editortext.h"
#include "statements/contextidfiles.h"

#include <QApplication>
#include <QKeyEvent>
#include <QHeaderView>
#include <QTreeWidget>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTextBlock>
#include <QThreadPool>
#include <QTimer>

// The completion list's keys, its place below the caret, and the folder's
// context IDs gathered aside.

namespace {

QIcon swatch(Textin::Rgb rgb)
{
    // The swatch is a 14-pixel square filled with the colour. drawRect from 0 to 13 with a
    // one-pixel pen frames its outermost pixels in black.
    QPixmap pixmap(14, 14);
    pixmap.fill(QColor::fromRgb(rgb));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

}  // namespace

CompletionPopup::CompletionPopup(EditorText *editor) : QObject(editor), m_editor(editor)
{
    // Parented to the editor so it is destroyed with it; the tool-tip flags make it a separate
    // top-level window.
    m_list = new QTreeWidget(editor);
    m_list->setObjectName(QStringLiteral("CompletionList"));
    m_list->setAccessibleName(QStringLiteral("入力候補"));
    // A list beside the editor that never takes the keyboard from it.
    m_list->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    m_list->setAttribute(Qt::WA_ShowWithoutActivating);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setUniformRowHeights(true);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderHidden(true);
    // The first column holds what is written and the second holds its detail.
    m_list->setColumnCount(2);
    m_list->header()->setStretchLastSection(false);
    m_list->setIconSize(QSize(14, 14));
    connect(m_list, &QTreeWidget::itemClicked, this, [this] { accept(); });
    // Both are filtered because keys arrive at the editor and mouse presses at its viewport.
    editor->installEventFilter(this);
    editor->viewport()->installEventFilter(this);
}

CompletionPopup::~CompletionPopup() = default;

void CompletionPopup::setEnabled(bool enabled)
{
    // Disabling also closes a list that is open.
    m_enabled = enabled;
    if (!enabled)
        close();
}

bool CompletionPopup::isShown() const
{
    return m_list->isVisible();
}

void CompletionPopup::close()
{
    m_list->hide();
    // Clearing the offer also clears wantsContextIds, so a folder result that arrives later cannot
    // reopen a closed list.
    m_offer = {};
}

QStringList CompletionPopup::contextIds(qsizetype line)
{
    // The links near the caret now, and the folder's files as last read.
    QSet<QString> ids(m_folderIds.begin(), m_folderIds.end());
    const QTextDocument *document = m_editor->document();
    const int first = int(std::max<qsizetype>(0, line - NearbyLines));
    const int last = int(std::min<qsizetype>(document->blockCount() - 1, line + NearbyLines));
    for (QTextBlock b = document->findBlockByNumber(first); b.isValid() && b.blockNumber() <= last; b = b.next())
        if (b.blockNumber() != line)
            Completion::contextIdsOf(b.text(), ids);
    // Gathering starts here the first time IDs are wanted for a folder; its result shows only in a
    // later offer.
    if (m_folderOf)
        gatherFolder(m_folderOf());
    return QStringList(ids.begin(), ids.end());
}

void CompletionPopup::gatherFolder(const FilePath &folder)
{
    // An empty folder, or one already read or asked for, does nothing, so a folder is read once
    // while it stays current.
    if (folder.isEmpty() || folder == m_gathered)
        return;
    m_gathered = folder;
    // The guard lets the worker see whether the popup was destroyed while it read the files.
    QPointer<CompletionPopup> self(this);
    QThreadPool::globalInstance()->start([self, folder] {
        const QStringList ids = ContextIdFiles::inFolder(folder);
        if (!self)
            return;
        // Runs on the popup's thread. The result is dropped if the popup is gone or the folder has
        // changed meanwhile. If an open list shows a link's targets, it is rebuilt with the new
        // IDs.
        QMetaObject::invokeMethod(self, [self, folder, ids] {
            if (!self || self->m_gathered != folder)
                return;
            self->m_folderIds = ids;
            if (self->isShown() && self->m_offer.wantsContextIds)
                self->offerAtCaret();
        }, Qt::QueuedConnection);
    });
}

void CompletionPopup::offerAtCaret()
{
    // Cleared first, so a pending timer does not recompute a second time.
    m_stale = false;
    const QTextCursor caret = m_editor->textCursor();
    // Nothing is offered while text is selected, while an input method is composing, or when the
    // editor lacks focus.
    if (!m_enabled || caret.hasSelection() || !m_editor->composingText().isEmpty() || !m_editor->hasFocus()) {
        close();
        return;
    }
    const QString line = caret.block().text();
    const int column = caret.positionInBlock();
    // IDs are gathered only where a link's target wants them, sparing the scan everywhere else.
    const QStringList ids = Completion::wantsContextIds(line, column) ? contextIds(caret.blockNumber()) : QStringList();
    m_offer = Completion::at(line, column, ids);
    if (m_offer.isEmpty()) {
        close();
        return;
    }
    m_list->clear();
    QList<QTreeWidgetItem *> entries;
    // Only the first MaxEntries items become rows. Row indexes equal indexes into m_offer.items,
    // and accept relies on this.
    for (const Completion::Item &i : m_offer.items.mid(0, MaxEntries)) {
        auto *entry = new QTreeWidgetItem({i.text, i.detail});
        entry->setForeground(1, QColor(0x60, 0x60, 0x60));
        if (i.swatch)
            entry->setIcon(0, swatch(*i.swatch));
        entries << entry;
    }
    m_list->addTopLevelItems(entries);
    m_list->setCurrentItem(entries.first());
    // Below the caret, as wide as its entries, at most ten rows high.
    const int rows = std::min(int(entries.size()), 10);
    // Uses the first row's height, since rows are uniform, plus the frame on both sides. With 25
    // entries, 18-pixel rows and a 1-pixel frame, the height is 10×18+2 = 182.
    const int height = rows * m_list->sizeHintForRow(0) + 2 * m_list->frameWidth();
    m_list->header()->setStretchLastSection(false);
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(1);
    // The width is both columns plus the frames plus 24 spare pixels, and never less than 160.
    const int width = std::max(160, m_list->columnWidth(0) + m_list->columnWidth(1) + 2 * m_list->frameWidth() + 24);
    const QRect caretRect = m_editor->cursorRect(caret);
    QPoint at = m_editor->viewport()->mapToGlobal(caretRect.bottomLeft());
    if (const QScreen *screen = m_editor->screen()) {
        const QRect room = screen->availableGeometry();
        // A list that would pass the screen's bottom is flipped above the caret's line, and it is
        // pulled left to stay within the right edge.
        if (at.y() + height > room.bottom())
            at.ry() -= height + caretRect.height();
        at.setX(std::min(at.x(), room.right() - width));
    }
    m_list->setGeometry(QRect(at, QSize(width, height)));
    // The chosen row's mark across the whole list.
    m_list->header()->setStretchLastSection(true);
    m_list->show();
}

void CompletionPopup::accept()
{
    const int row = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    if (row < 0 || row >= m_offer.items.size()) {
        close();
        return;
    }
    const QString text = m_offer.items[row].text;
    QTextCursor cursor = m_editor->textCursor();
    // Selects from the offer's start column to the caret, so the insert replaces what was typed.
    cursor.setPosition(cursor.block().position() + m_offer.start, QTextCursor::KeepAnchor);
    // Closed before the insert. The text to write has already been taken from m_offer, and the
    // list stays closed even when the line is refused.
    close();
    // When refuseLongLine returns true, nothing is written.
    if (m_editor->refuseLongLine(cursor, text))
        return;
    cursor.insertText(text);
    m_editor->setTextCursor(cursor);
    // A word that takes an argument: what may follow it, at once.
    if (text.endsWith(QLatin1Char('=')))
        offerAtCaret();
}

bool CompletionPopup::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (watched != m_editor)
            break;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool listKey = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp
                             || key->key() == Qt::Key_PageDown || key->key() == Qt::Key_Return
                             || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab;
        // When keys were typed since the entries were made, the offer is rebuilt before a list key
        // acts. Enter pressed right after a letter therefore uses the fresh entries.
        if (isShown() && m_stale && listKey)
            offerAtCaret();
        if (isShown()) {
            switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown: {
                // Up and Down move one row and the page keys move nine, clamped to the first and
                // last rows.
                const int step = key->key() == Qt::Key_Up ? -1 : key->key() == Qt::Key_Down ? 1
                                 : key->key() == Qt::Key_PageUp ? -9 : 9;
                const int now = m_list->indexOfTopLevelItem(m_list->currentItem());
                m_list->setCurrentItem(
                    m_list->topLevelItem(std::clamp(now + step, 0, m_list->topLevelItemCount() - 1)));
                return true;
            }
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Tab:
                // Any modifier other than the keypad's leaves the key to the editor, so Shift+Tab
                // or Ctrl+Enter is not taken by the list.
                if (key->modifiers() & ~(Qt::KeypadModifier))
                    break;
                accept();
                return true;
            case Qt::Key_Escape:
                close();
                return true;
            default:
                break;
            }
        }
        // Only the author's own keys: those the program types for a toolbar
        // statement are posted, never spontaneous.
        const bool typed = key->spontaneous() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                           && ((!key->text().isEmpty() && key->text()[0].isPrint())
                               || (isShown() && key->key() == Qt::Key_Backspace));
        if (typed) {
            // Asked once the editor has taken the key.
            m_stale = true;
            // A zero-delay timer runs after the editor has handled the key, so Completion reads
            // the line with the key in it.
            QTimer::singleShot(0, this, [this] {
                if (m_stale)
                    offerAtCaret();
            });
        } else if (isShown() && key->key() != Qt::Key_Shift) {
            close();
        }
        break;
    }
    case QEvent::InputMethod:
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
        close();
        break;
    default:
        break;
    }
    // The event always goes on, so the editor still gets every key the list did not consume.
    return QObject::eventFilter(watched, event);
}
