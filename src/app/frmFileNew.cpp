// The new-shortcut question's window: a blank page, or the wizard run above
// it.
#include "frmFileNew.h"

#include "widgets/dialogparts.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using DialogParts::placed;

// Cancel leaves m_result empty, so result() gives none. OK runs ok() instead of closing straight
// away.
frmFileNew::frmFileNew(QWidget *owner)
    : QDialog(owner, DialogParts::ToolFlags)
{
    setObjectName(QStringLiteral("frmFileNew"));
    setWindowTitle(QStringLiteral("新規ショートカット作成方法の選択"));
    setModal(true);
    DialogParts::comeBackWhenMinimised(this);
    setFixedSize(Twips::toPixels(2895), Twips::toPixels(1830));

    Label1 = DialogParts::named(new QLabel(QStringLiteral("作成方法を選択して下さい。"), this),
                                QStringLiteral("Label1"));
    Label1->move(Twips::toPixels(75), Twips::toPixels(135));
    Label1->adjustSize();
    for (QFrame *line : DialogParts::etchedRule(this, QStringLiteral("Line1"), 2205, 2820, 195))
        line->setAccessibleName(QStringLiteral("区切り線"));

    Option1 = placed(new QRadioButton(QStringLiteral("空白ページ"), this), QStringLiteral("Option1"), 435, 540, 1995,
                     210, QStringLiteral("何も入力されていない状態で拡張ショートカットを作成します"));
    Option2 = placed(new QRadioButton(QStringLiteral("ウィザードを使用"), this), QStringLiteral("Option2"), 435, 930,
                     1995, 210, QStringLiteral("ウィザードを使用して拡張ショートカットを作成します"));
    // The wizard is the preselected way, so pressing Enter at once runs the wizard.
    Option2->setChecked(true);
    // The dialog opens on the chosen method, so that it is the first thing read.
    Option2->setFocus();

    Command1[0] = placed(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("Command1(0)"), 135, 1215,
                         2535, 285, QStringLiteral("指定された方法で拡張ショートカットを作成します"));
    Command1[0]->setDefault(true);
    Command1[1] = placed(new QPushButton(QStringLiteral("キャンセル"), this), QStringLiteral("Command1(1)"), 135,
                         1500, 2535, 285, QStringLiteral("新規作成をキャンセルします"));
    connect(Command1[0], &QPushButton::clicked, this, &frmFileNew::ok);
    connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);

    DialogParts::centreOnOwner(this, owner);
}

// The blank page is recorded and accepted at once. Otherwise the wizard runs modally while this
// dialog stays open beneath it, and this dialog is accepted as Wizard whatever the wizard returns.
// A cancelled wizard therefore gives choice Wizard with an empty wizard result, not an empty
// result().
void frmFileNew::ok()
{
    if (Option1->isChecked()) {
        m_result = Result{Choice::BlankPage, std::nullopt};
        accept();
        return;
    }
    // The wizard lives on the stack and is parented here, and its result is copied out before it
    // is destroyed at the end of ok().
    frmNewShortCut wizard(this);
    wizard.exec();
    m_result = Result{Choice::Wizard, wizard.result()};
    accept();
}
