#include "dialogparts.h"

#include <QFrame>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace DialogParts {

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

void showEntriesInFull(QListWidget *list)
{
    QFont font = list->font();
    // The room for text: the list less its frame, the item margins and a
    // vertical scroll bar.
    const int room = list->width() - 2 * list->frameWidth() - 8
                     - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    auto widest = [list](const QFont &f) {
        const QFontMetrics metrics(f);
        int w = 0;
        for (int i = 0; i < list->count(); ++i)
            w = std::max(w, metrics.horizontalAdvance(list->item(i)->text()));
        return w;
    };
    while (widest(font) > room && font.pointSizeF() > 6.0)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    list->setFont(font);
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setToolTip(list->item(i)->text());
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

void centreOnScreen(QWidget *dialog, const QWidget *owner)
{
    const QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        dialog->move(screen->geometry().center() - dialog->rect().center());
}

void centreOnOwner(QWidget *dialog, const QWidget *owner)
{
    if (owner)
        dialog->move(owner->geometry().center() - dialog->rect().center());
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
