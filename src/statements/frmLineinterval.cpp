/*
 * Builds a fixed-size modal dialog whose horizontal bar sets the line spacing and whose caption
 * follows the bar. The bar's value becomes a LineSpacingState, which lineSpacingStatement turns
 * into the statement that Insert pastes through Builders::insertAndClose with default options.
 */
#include "frmLineinterval.h"

#include "statements/insertandclose.h"
#include "widgets/dialogparts.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

// The line-spacing dialog's window: the spacing gathered into the three
// lines of a line-spacing group.

using namespace DialogParts;

frmLineinterval::frmLineinterval(QWidget *owner, EditorText *editor)
    : QDialog(owner, DialogParts::Flags), m_editor(editor)
{
    setObjectName(QStringLiteral("frmLineinterval"));
    setWindowTitle(QStringLiteral("行間設定"));
    setModal(true);
    DialogParts::comeBackWhenMinimised(this);
    setFixedSize(Twips::toPixels(3600), Twips::toPixels(1260));

    // The bar runs from LineSpacingMinimum to LineSpacingMaximum and starts at LineSpacingDefault,
    // so the caption built just below from the default matches it before any change.
    HScroll1 = named(valueBar(this, Textin::LineSpacingMinimum, Textin::LineSpacingMaximum,
                              Textin::LineSpacingDefault, Textin::ScrollSmallStep, Textin::ScrollLargeStep),
                     QStringLiteral("HScroll1"));
    placeTwips(HScroll1, 180, 90, 3240, 270);
    HScroll1->setAccessibleName(QStringLiteral("行間隔"));

    Label1 = named(new QLabel(Textin::lineSpacingCaption(Textin::LineSpacingDefault), this),
                   QStringLiteral("Label1"), QStringLiteral("どのくらい行間隔を空けるかの数値を表わしています"));
    Label1->move(Twips::toPixels(150), Twips::toPixels(420));
    Label1->adjustSize();
    // Raised while the thumb is dragged as well as after every other change.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int value) {
        Label1->setText(Textin::lineSpacingCaption(value));
        Label1->adjustSize();
    });

    // Of the returned pair, only the first button is connected here, to insert.
    Command1 = insertAndCancel(this, 405, 1650, 675);
    connect(Command1[0], &QPushButton::clicked, this, &frmLineinterval::insert);

    centreOnScreen(this, owner);
}

Textin::LineSpacingState frmLineinterval::state() const
{
    // The state is the bar's position as it stands, with no conversion.
    return Textin::LineSpacingState{HScroll1->value()};
}

QString frmLineinterval::statement() const
{
    return Textin::lineSpacingStatement(state());
}

void frmLineinterval::insert()
{
    Builders::insertAndClose(this, m_editor, statement(), {});
}
