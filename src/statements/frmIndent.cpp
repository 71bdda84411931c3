#include "frmIndent.h"

#include "statements/insertandclose.h"
#include "widgets/dialogparts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

// The indent dialog's window: side, value and hanging first line gathered
// into the three lines of an indent group.

using namespace DialogParts;

namespace {

// The bar position that shows value v at its mirrored place, and back.
constexpr int mirrored(int v) { return Textin::IndentMinimum + Textin::IndentMaximum - v; }

}  // namespace

frmIndent::frmIndent(QWidget *owner, EditorText *editor)
    : QDialog(owner, DialogParts::Flags), m_editor(editor)
{
    setObjectName(QStringLiteral("frmIndent"));
    setWindowTitle(QStringLiteral("インデント"));
    setModal(true);
    DialogParts::comeBackWhenMinimised(this);
    setFixedSize(Twips::toPixels(3660), Twips::toPixels(1440));

    HScroll1 = named(valueBar(this, Textin::IndentMinimum, Textin::IndentMaximum, Textin::IndentDefault,
                              Textin::ScrollSmallStep, Textin::ScrollLargeStep),
                     QStringLiteral("HScroll1"));
    placeTwips(HScroll1, 90, 90, 3240, 270);
    HScroll1->setAccessibleName(QStringLiteral("インデント幅"));

    Label1 = named(new QLabel(Textin::indentCaption(Textin::IndentDefault), this), QStringLiteral("Label1"),
                   QStringLiteral("どのくらいインデントするかをtwip単位で表わします"));
    Label1->move(Twips::toPixels(90), Twips::toPixels(435));
    Label1->adjustSize();
    // valueChanged is raised while the thumb is dragged as well as after
    // every other change, so the caption never lags behind the bar.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] {
        Label1->setText(Textin::indentCaption(indentValue()));
        Label1->adjustSize();
    });

    Check1 = named(new QCheckBox(QStringLiteral("ぶら下げインデント"), this), QStringLiteral("Check1"),
                   QStringLiteral("ぶら下げインデントをします（右インデントをチェック時は使用不可）"));
    placeTwips(Check1, 1785, 420, 1740, 240);

    Option1[0] = named(new QRadioButton(QStringLiteral("左インデント"), this), QStringLiteral("Option1(0)"),
                       QStringLiteral("左にインデントします"));
    placeTwips(Option1[0], 135, 705, 1275, 195);
    Option1[1] = named(new QRadioButton(QStringLiteral("右インデント"), this), QStringLiteral("Option1(1)"),
                       QStringLiteral("右にインデントします（右インデントではぶら下げが出来ません）"));
    placeTwips(Option1[1], 1440, 705, 1275, 195);
    Option1[0]->setChecked(true);
    connect(Option1[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseSide(Textin::IndentSide::Left);
    });
    connect(Option1[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseSide(Textin::IndentSide::Right);
    });

    Command1 = insertAndCancel(this, 90, 1335, 975);
    connect(Command1[0], &QPushButton::clicked, this, &frmIndent::insert);

    widenToFit(Check1);
    widenToFit(Option1[0]);
    widenToFit(Option1[1]);
    // The caption grows with the value and, at its widest, would run under
    // the hanging box in these fonts: that box moves right just far enough to
    // keep the designed gap, and the window grows with it.
    Label1->setText(Textin::indentCaption(Textin::IndentMaximum));
    const int captionRight = Label1->x() + Label1->sizeHint().width();
    Label1->setText(Textin::indentCaption(Textin::IndentDefault));
    const int gap = Twips::toPixels(90);
    if (Check1->x() < captionRight + gap)
        Check1->move(captionRight + gap, Check1->y());
    const int rightMargin = Twips::toPixels(3660 - 1785 - 1740);
    if (Check1->geometry().right() + 1 + rightMargin > width())
        setFixedWidth(Check1->geometry().right() + 1 + rightMargin);

    centreOnScreen(this, owner);
}

int frmIndent::indentValue() const
{
    return m_barMirrored ? mirrored(HScroll1->value()) : HScroll1->value();
}

Textin::IndentState frmIndent::state() const
{
    Textin::IndentState s;
    s.value = indentValue();
    s.side = Option1[1]->isChecked() ? Textin::IndentSide::Right : Textin::IndentSide::Left;
    s.hanging = Check1->isChecked();
    return s;
}

void frmIndent::chooseSide(Textin::IndentSide side)
{
    Textin::IndentState s = state();
    s.chooseSide(side);
    Check1->setChecked(s.hanging);
    Check1->setEnabled(s.hangingEnabled());
    // The indent is kept; only the thumb moves to the mirrored place.
    if (s.barReversed() != m_barMirrored) {
        m_barMirrored = s.barReversed();
        HScroll1->setValue(mirrored(HScroll1->value()));
    }
}

QString frmIndent::statement() const
{
    return Textin::indentStatement(state());
}

void frmIndent::insert()
{
    Builders::insertAndClose(this, m_editor, statement(), {});
}
