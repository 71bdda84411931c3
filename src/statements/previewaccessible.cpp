// The preview's window, list and rows for Qt's accessibility: the list's
// rows are interfaces of their own, made as a screen reader asks for them.
#include "previewaccessible.h"

#include "statements/previewlist.h"
#include "statements/textinpreview.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTextDocumentFragment>

namespace {

// The interface for one row of the preview list. It is not backed by a QObject; it holds the list
// through a guarded pointer plus a row number, and it is valid only while that row exists.
class RowAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    RowAccessible(PreviewList *list, int row) : m_list(list), m_row(row) {}

    // The guarded pointer becomes null when the list is destroyed, so a stale row interface
    // reports itself invalid.
    bool isValid() const override { return m_list && m_list->model() && m_row < m_list->model()->rowCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    // The parent is the list's own interface, which the installed factory provides.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_list); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        // Only the Name text is given, and only while the row exists.
        return t == QAccessible::Name && isValid() ? PreviewAccessible::rowName(m_list, m_row) : QString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect shown = m_list->visualRect(index());
        // A row scrolled out of view has no visual rect and gives an empty rectangle. Otherwise
        // the viewport-relative rect is mapped to screen coordinates.
        return shown.isValid() ? QRect(m_list->viewport()->mapToGlobal(shown.topLeft()), shown.size()) : QRect();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = m_list->focusPolicy() != Qt::NoFocus;
        s.selected = m_list->selectionModel()->isSelected(index());
        // The row counts as focused only when the list has keyboard focus and its current index is
        // this row.
        s.focused = m_list->hasFocus() && m_list->currentIndex() == index();
        s.active = s.focused;
        // Rows outside the viewport are marked both invisible and offscreen.
        if (!m_list->visualRect(index()).isValid())
            s.invisible = s.offscreen = true;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // Only the action interface is offered; every other interface type gives null.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    // Pressed, a row takes the editor's caret to its line, as a click does.
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString &action) override
    {
        if (!isValid())
            return;
        if (action == pressAction()) {
            m_list->setCurrentIndex(index());
            // Emitting clicked directly runs the list's click handlers without a synthetic mouse
            // event.
            emit m_list->clicked(index());
        } else if (action == setFocusAction()) {
            m_list->setCurrentIndex(index());
            m_list->setFocus(Qt::OtherFocusReason);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QModelIndex index() const { return m_list->model()->index(m_row, 0); }

    QPointer<PreviewList> m_list;
    int m_row;
};

class ListAccessible : public QAccessibleWidget
{
public:
    explicit ListAccessible(PreviewList *list) : QAccessibleWidget(list, QAccessible::List) {}

    // Row interfaces are registered with QAccessible. When the list's interface goes away, it
    // deletes the ones it made.
    ~ListAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_rows))
            QAccessible::deleteAccessibleInterface(id);
    }

    // There is one child per model row, and zero when there is no model.
    int childCount() const override { return list()->model() ? list()->model()->rowCount() : 0; }

    QAccessibleInterface *child(int row) const override
    {
        if (row < 0 || row >= childCount())
            return nullptr;
        // A row's interface is made once and then cached by row number, so repeated queries for a
        // row return the same interface.
        if (const auto found = m_rows.constFind(row); found != m_rows.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto *iface = new RowAccessible(list(), row);
        m_rows.insert(row, QAccessible::registerAccessibleInterface(iface));
        return iface;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto it = m_rows.constBegin(); it != m_rows.constEnd(); ++it)
            if (QAccessible::accessibleInterface(*it) == child)
                return it.key() < childCount() ? it.key() : -1;
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // x and y are screen coordinates; they are mapped into the viewport to find the row under
        // them.
        const QModelIndex at = list()->indexAt(list()->viewport()->mapFromGlobal(QPoint(x, y)));
        return at.isValid() ? child(at.row()) : nullptr;
    }

private:
    PreviewList *list() const { return static_cast<PreviewList *>(widget()); }

    // Row interfaces stand for a row number, whatever entry is there now.
    mutable QHash<int, QAccessible::Id> m_rows;
};

// The factory chooses by class name. PreviewList gets ListAccessible, frmPreview gets a plain
// widget interface, and everything else gets null.
QAccessibleInterface *previewAccessible(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("PreviewList"))
        return new ListAccessible(static_cast<PreviewList *>(object));
    // A window of its own, not a filler inside another.
    if (className == QLatin1String("frmPreview"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

namespace PreviewAccessible {

void install()
{
    // Installed once per process, by whichever list calls install first.
    static const bool installed = [] {
        QAccessible::installFactory(previewAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

QString rowName(const PreviewList *list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    // FirstLineRole is zero-based, so one is added to get the number a reader says; for example, 0
    // gives 1行目.
    const int line = index.data(TextinPreviewModel::FirstLineRole).toInt() + 1;
    // The entry's display text is HTML. It is reduced to plain text, with runs of whitespace
    // collapsed to single spaces.
    const QString shown = QTextDocumentFragment::fromHtml(index.data().toString()).toPlainText().simplified();
    // trimmed drops the trailing space left when the shown text is empty.
    return QStringLiteral("%1行目 %2").arg(line).arg(shown).trimmed();
}

}  // namespace PreviewAccessible
