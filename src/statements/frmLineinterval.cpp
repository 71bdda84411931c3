#include "frmLineinterval.h"

#include "app/placetwips.h"
#include "editor/editcommands.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace {

template <class W>
W *named(W *w, const QString &name, const QString &toolTip = {})
{
    w->setObjectName(name);
    if (!toolTip.isEmpty())
        w->setToolTip(toolTip);
    return w;
}

}  // namespace

frmLineinterval::frmLineinterval(QWidget *owner, EditorText *editor)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_editor(editor)
{
    setObjectName(QStringLiteral("frmLineinterval"));
    setWindowTitle(QStringLiteral("行間設定"));
    setModal(true);
    setFixedSize(Twips::toPixels(3600), Twips::toPixels(1260));

    HScroll1 = named(new QScrollBar(Qt::Horizontal, this), QStringLiteral("HScroll1"));
    HScroll1->setRange(Textin::LineSpacingMinimum, Textin::LineSpacingMaximum);
    HScroll1->setSingleStep(Textin::ScrollSmallStep);
    HScroll1->setPageStep(Textin::ScrollLargeStep);
    HScroll1->setValue(Textin::LineSpacingDefault);
    // A tab stop, so the value can be set with the arrow keys as well. Qt's
    // scroll bars invert their keys for the sake of the wheel on vertical
    // bars, which would move this thumb against the arrow key pressed.
    HScroll1->setFocusPolicy(Qt::StrongFocus);
    HScroll1->setInvertedControls(false);
    placeTwips(HScroll1, 180, 90, 3240, 270);

    Label1 = named(new QLabel(Textin::lineSpacingCaption(Textin::LineSpacingDefault), this),
                   QStringLiteral("Label1"), QStringLiteral("どのくらい行間隔を空けるかの数値を表わしています"));
    Label1->move(Twips::toPixels(150), Twips::toPixels(420));
    Label1->adjustSize();
    // Raised while the thumb is dragged as well as after every other change.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int value) {
        Label1->setText(Textin::lineSpacingCaption(value));
        Label1->adjustSize();
    });

    Command1[0] = named(new QPushButton(QStringLiteral("挿入(&I)"), this), QStringLiteral("Command1(0)"),
                        QStringLiteral("設定した関数を挿入します"));
    placeTwips(Command1[0], 405, 675, 1245, 405);
    Command1[0]->setDefault(true);
    connect(Command1[0], &QPushButton::clicked, this, &frmLineinterval::insert);
    Command1[1] = named(new QPushButton(QStringLiteral("キャンセル(&C)"), this), QStringLiteral("Command1(1)"),
                        QStringLiteral("ウィンドウを閉じます"));
    placeTwips(Command1[1], 1650, 675, 1245, 405);
    connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);

    const QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->geometry().center() - rect().center());
}

Textin::LineSpacingState frmLineinterval::state() const
{
    return Textin::LineSpacingState{HScroll1->value()};
}

QString frmLineinterval::statement() const
{
    return Textin::lineSpacingStatement(state());
}

void frmLineinterval::insert()
{
    PasteDelivery::Options options;
    options.clearClipboardFirst = false;
    options.builderToClose = this;
    if (PasteDelivery::deliver(m_editor, statement(), options))
        setResult(QDialog::Accepted);
}
