// The parts the dialogs share: rows of one height, fixed windows brought
// back when minimised, and centring on a frame not yet drawn.
#include "dialogparts.h"

#include <QFrame>
#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace DialogParts {

namespace {

// Gives every row of a list the same height.
class RowHeight : public QStyledItemDelegate
{
public:
    RowHeight(int height, QObject *parent) : QStyledItemDelegate(parent), m_height(height) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
    }

private:
    int m_height;
};

// Brings a minimised window back, and the windows it belongs to.
class MinimisedComesBack : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::WindowStateChange && window && window->isMinimized())
            // Once the window manager has finished minimising.
            QTimer::singleShot(0, window, [window] {
                for (QWidget *w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
                    if (w->isMinimized())
                        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                window->activateWindow();
            });
        return false;
    }
};

QPoint middle(const QRect &r)
{
    return r.topLeft() + QPoint(r.width() / 2, r.height() / 2);
}

QMargins expectedFrame(const QWidget *owner)
{
    if (owner && owner->window()->isVisible() && owner->window()->windowHandle())
        return owner->window()->windowHandle()->frameMargins();
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (const QWindow *w : windows)
        if (w->isVisible() && !w->frameMargins().isNull())
            return w->frameMargins();
    return {};
}

// Places the dialog so that its frame is centred on the point. The
// dialog's position is its inside's, which the frame surrounds.
void placeFrame(QWidget *dialog, const QPoint &centre, const QMargins &frame)
{
    const QSize outer = dialog->size().grownBy(frame);
    const QPoint frameTopLeft = centre - QPoint(outer.width() / 2, outer.height() / 2);
    dialog->setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), dialog->size()));
}

// Once the window manager has framed the dialog, its own frame is known: a
// frame other than the expected one (before any other window was shown
// there was none to go by) places the dialog once more.
class PlaceAgainWhenFramed : public QObject
{
public:
    PlaceAgainWhenFramed(QWidget *dialog, std::function<QPoint()> centre, const QMargins &expected)
        : QObject(dialog), m_dialog(dialog), m_centre(std::move(centre)), m_expected(expected)
    {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QWindow *window = m_dialog->windowHandle();
        if (watched == m_dialog && event->type() == QEvent::Show && window) {
            window->installEventFilter(this);
        } else if (watched == window && event->type() == QEvent::Expose && window->isExposed()) {
            const QMargins frame = window->frameMargins();
            if (!frame.isNull() && frame != m_expected)
                placeFrame(m_dialog, m_centre(), frame);
            window->removeEventFilter(this);
            m_dialog->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_dialog;
    std::function<QPoint()> m_centre;
    QMargins m_expected;
};

void centreFrameOn(QWidget *dialog, const std::function<QPoint()> &centre, const QMargins &expected)
{
    placeFrame(dialog, centre(), expected);
    new PlaceAgainWhenFramed(dialog, centre, expected);
}

}  // namespace

QString nameFromTip(const QString &toolTip)
{
    const qsizetype remark = toolTip.indexOf(QStringLiteral("（"));
    return remark > 0 ? toolTip.left(remark) : toolTip;
}

void widenToFit(QWidget *w)
{
    const int needed = w->sizeHint().width();
    if (needed > w->width())
        w->resize(needed, w->height());
}

void keepOneSelected(QListWidget *list)
{
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list] {
        if (list->selectedItems().isEmpty() && list->currentItem())
            list->currentItem()->setSelected(true);
    });
}

void onChoose(QListWidget *list, const std::function<void(const QListWidgetItem *)> &rule)
{
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list, rule] {
        const QList<QListWidgetItem *> chosen = list->selectedItems();
        if (!chosen.isEmpty())
            rule(chosen.first());
    });
    QObject::connect(list, &QListWidget::itemClicked, list, [rule](const QListWidgetItem *item) {
        if (item->isSelected())
            rule(item);
    });
}

int widthForEntries(const QListWidget *list)
{
    return list->sizeHintForColumn(0) + 2 * list->frameWidth()
           + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
}

void tipEachEntry(QListWidget *list)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setToolTip(list->item(i)->text());
}

void showWholeRows(QListWidget *list)
{
    const int natural = list->sizeHintForRow(0);
    const int room = list->height() - 2 * list->frameWidth();
    if (natural <= 0 || room <= 0)
        return;
    const int rows = std::max(1, room / natural);
    const int height = room / rows;
    list->setUniformItemSizes(true);
    list->setItemDelegate(new RowHeight(height, list));
    // The pixels left over below the last row would show a sliver of the next.
    list->resize(list->width(), rows * height + 2 * list->frameWidth());
}

std::array<QFrame *, 2> etchedRule(QWidget *parent, const QString &name, int left, int right, int top)
{
    std::array<QFrame *, 2> lines{};
    for (int i = 0; i < 2; ++i) {
        lines[i] = placed(new QFrame(parent), QStringLiteral("%1(%2)").arg(name).arg(i), left, top + 15 * i,
                          right - left, 15);
        QPalette p = lines[i]->palette();
        p.setColor(QPalette::Window, i == 0 ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white));
        lines[i]->setPalette(p);
        lines[i]->setAutoFillBackground(true);
    }
    return lines;
}

void comeBackWhenMinimised(QWidget *window)
{
    window->installEventFilter(new MinimisedComesBack(window));
}

void centreOnScreen(QWidget *dialog, const QWidget *owner)
{
    const QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        centreFrameOn(dialog, [geometry = screen->geometry()] { return middle(geometry); }, expectedFrame(owner));
}

void centreOnOwner(QWidget *dialog, const QWidget *owner)
{
    if (owner) {
        const QPointer<const QWidget> window = owner->window();
        centreFrameOn(dialog, [window] { return window ? middle(window->frameGeometry()) : QPoint(); },
                      expectedFrame(owner));
    }
}

std::array<QPushButton *, 2> insertAndCancel(QDialog *dialog, int insertLeft, int cancelLeft, int top)
{
    auto *insert = placed(new QPushButton(QStringLiteral("挿入(&I)"), dialog), QStringLiteral("Command1(0)"),
                          insertLeft, top, 1245, 405, QStringLiteral("設定した関数を挿入します"));
    insert->setDefault(true);
    auto *cancel = placed(new QPushButton(QStringLiteral("キャンセル(&C)"), dialog), QStringLiteral("Command1(1)"),
                          cancelLeft, top, 1245, 405, QStringLiteral("ウィンドウを閉じます"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return {insert, cancel};
}

QScrollBar *valueBar(QWidget *parent, int minimum, int maximum, int value, int smallStep, int largeStep)
{
    auto *bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setRange(minimum, maximum);
    bar->setSingleStep(smallStep);
    bar->setPageStep(largeStep);
    bar->setValue(value);
    // A tab stop, so the value can be set with the arrow keys as well. Qt's
    // scroll bars invert their keys for the sake of the wheel on vertical
    // bars, which would move this thumb against the arrow key pressed.
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setInvertedControls(false);
    return bar;
}

}  // namespace DialogParts
