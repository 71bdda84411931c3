#include "frmPreview.h"

#include "editor/editortext.h"
#include "editor/linechanges.h"
#include "statements/previewaccessible.h"
#include "statements/previewlist.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QVBoxLayout>

#include <deque>
#include <memory>

// The window "プレビュー": the list of textin looks, its painting, and
// following the editor's caret and edits.
namespace {

// Paints an entry's rich text at the list's width, its line number in a
// narrow column on the left, and the highlighted entry on a pale ground
// with a bar; heights are kept per text and width, so an entry scrolled
// back into view is not laid out again.
class EntryDelegate : public QStyledItemDelegate
{
public:
    explicit EntryDelegate(QAbstractItemView *view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        const QRect r = option.rect;
        if (option.state & QStyle::State_Selected) {
            painter->fillRect(r, QColor(0xdd, 0xe8, 0xff));
            painter->fillRect(QRect(r.left(), r.top(), 3, r.height()), QColor(0x30, 0x60, 0xc0));
        }
        painter->setPen(QColor(0x80, 0x80, 0x80));
        QFont small = option.font;
        small.setPointSizeF(option.font.pointSizeF() * 0.85);
        painter->setFont(small);
        const int first = index.data(TextinPreviewModel::FirstLineRole).toInt() + 1;
        painter->drawText(QRect(r.left() + 4, r.top() + Padding, NumberWidth - 8, r.height()),
                          Qt::AlignRight | Qt::AlignTop, QString::number(first));
        painter->setPen(QColor(0xe0, 0xe0, 0xe0));
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        // The row the keys move, while the list has them, over the line below it.
        if ((option.state & QStyle::State_HasFocus) && m_view->hasFocus()) {
            painter->setPen(QPen(QColor(0x30, 0x60, 0xc0), 1, Qt::DotLine));
            painter->drawRect(r.adjusted(0, 0, -1, -1));
        }

        QTextDocument &document = laidOut(option.font, index.data().toString());
        painter->translate(r.left() + NumberWidth, r.top() + Padding);
        document.drawContents(painter, QRectF(0, 0, r.width(), r.height()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int width = textWidth();
        const QString html = index.data().toString();
        checkWidth(width);
        auto it = m_heights.constFind(html);
        if (it == m_heights.constEnd())
            it = m_heights.insert(html, int(std::ceil(laidOut(option.font, html).size().height())));
        return {width + NumberWidth, *it + 2 * Padding + 1};
    }

private:
    static constexpr int NumberWidth = 44;
    static constexpr int Padding = 3;

    int textWidth() const { return std::max(m_view->viewport()->width() - NumberWidth - 4, 40); }

    void checkWidth(int width) const
    {
        if (width == m_width)
            return;
        m_heights.clear();
        m_documents.clear();
        m_width = width;
    }

    // The entries' texts laid out at the list's width, the last few kept, so
    // that measuring an entry and painting it, or painting it again, lays
    // it out once.
    QTextDocument &laidOut(const QFont &font, const QString &html) const
    {
        checkWidth(textWidth());
        for (const auto &kept : m_documents)
            if (kept.first == html && kept.second->defaultFont() == font)
                return *kept.second;
        auto document = std::make_shared<QTextDocument>();
        document->setDefaultFont(font);
        document->setDocumentMargin(1);
        document->setHtml(html);
        document->setTextWidth(m_width);
        if (m_documents.size() >= KeptDocuments)
            m_documents.pop_front();
        m_documents.emplace_back(html, document);
        return *document;
    }

    static constexpr std::size_t KeptDocuments = 64;

    QAbstractItemView *m_view;
    mutable QHash<QString, int> m_heights;
    mutable std::deque<std::pair<QString, std::shared_ptr<QTextDocument>>> m_documents;
    mutable int m_width = -1;
};

}  // namespace

frmPreview::frmPreview(QWidget *owner, EditorText *editor)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_editor(editor),
      m_lines(editor), m_changes(new LineChanges(editor->document(), this))
{
    PreviewAccessible::install();
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("プレビュー"));
    // The author goes on typing in the editor while the window is shown.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(460, 340);

    List1 = new PreviewList(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("textin関数のプレビュー"));
    List1->setModel(&m_model);
    List1->setItemDelegate(new EntryDelegate(List1));
    // The window shows without taking the keys; once it is given them (F5
    // again, or a click), the arrow and page keys move the current row.
    List1->setFocusPolicy(Qt::StrongFocus);
    QPalette white = List1->palette();
    white.setColor(QPalette::Base, Qt::white);
    List1->setPalette(white);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(List1);

    connect(m_changes, &LineChanges::linesReplaced, this, &frmPreview::linesReplaced);
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, &frmPreview::followCaret);
    connect(List1, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { goToRow(index.row()); });
}

void frmPreview::goToRow(int row)
{
    if (row < 0 || row >= m_model.rowCount())
        return;
    const int line = m_model.index(row).data(TextinPreviewModel::FirstLineRole).toInt();
    QTextCursor cursor(m_editor->document()->findBlockByNumber(line));
    m_editor->setTextCursor(cursor);
    m_editor->centerCursor();
    m_editor->window()->activateWindow();
    m_editor->setFocus(Qt::OtherFocusReason);
}

void frmPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QModelIndex current = List1->currentIndex();
        goToRow(current.isValid() ? current.row() : currentRow());
        return;
    }
    case Qt::Key_Escape: close(); return;
    default: QWidget::keyPressEvent(event);
    }
}

void frmPreview::showBeside()
{
    if (!m_placed) {
        // Right of the owner; where the screen has no room for that, at the
        // screen's right edge, covering as little of the owner as it can.
        const QWidget *owner = parentWidget();
        const QRect frame = owner->frameGeometry();
        const QRect screen = (owner->screen() ? owner->screen() : QGuiApplication::primaryScreen())->availableGeometry();
        const int left = std::max(screen.left(), std::min(frame.right() + 8, screen.right() - frameGeometry().width()));
        move(left, std::max(frame.top() + 40, screen.top()));
        m_placed = true;
    }
    if (isVisible()) {
        // Asked for again while shown: the keys come here.
        raise();
        activateWindow();
        List1->setFocus(Qt::OtherFocusReason);
        return;
    }
    show();
    raise();
}

void frmPreview::showEvent(QShowEvent *event)
{
    // Hidden, it follows nothing; shown, it starts from the document as is.
    m_model.reset(m_lines);
    followCaret();
    QWidget::showEvent(event);
}

void frmPreview::linesReplaced(qsizetype first, qsizetype oldLast, qsizetype newLast)
{
    if (isVisible())
        m_model.linesReplaced(m_lines, first, oldLast, newLast);
}

int frmPreview::currentRow() const
{
    const QModelIndexList selected = List1->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void frmPreview::followCaret()
{
    if (!isVisible())
        return;
    const qsizetype line = m_editor->textCursor().blockNumber();
    const int row = m_model.rowOfLine(line);
    if (row >= 0) {
        const QModelIndex index = m_model.index(row);
        List1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        List1->scrollTo(index);
        return;
    }
    List1->selectionModel()->clear();
    // Between statements: the next one below the caret in view.
    const int below = std::min(m_model.rowFromLine(line), m_model.rowCount() - 1);
    if (below >= 0)
        List1->scrollTo(m_model.index(below));
}
