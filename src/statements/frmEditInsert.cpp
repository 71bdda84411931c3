/*
 * Runs the insertion-target dialog. It shows one check box per target of
 * InsertionTargets::table(), laid out from a fixed table of positions, and enables OK only while
 * at least one box is checked. OK first tells the author how to place the targets, then records
 * the checked boxes in m_chosen and accepts. Cancel rejects and leaves m_chosen empty, which
 * chosenTargets reports as none.
 */
#include "frmEditInsert.h"

#include "platform/services.h"
#include "widgets/dialogparts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

// The insertion-target dialog's window: the targets chosen and confirmed
// before the main window places them.

using namespace DialogParts;

namespace {

// These are fourteen U+3000 ideographic spaces, used as padding in the label and stripped again
// from its accessible name.
const QString Spaces(14, QChar(0x3000));
// What a screen reader says for the etched rules beside the boxes.
const QString RuleName = QStringLiteral("区切り線");

}  // namespace

frmEditInsert::frmEditInsert(QWidget *owner, Prompter *prompter)
    : QDialog(owner, DialogParts::ToolFlags), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmEditInsert"));
    setWindowTitle(QStringLiteral("挿入場所の追加"));
    setModal(true);
    DialogParts::comeBackWhenMinimised(this);
    setFixedSize(Twips::toPixels(4485), Twips::toPixels(2025));

    // The ideographic spaces push the second sentence onto the next line.
    Label1 = placed(new QLabel(QStringLiteral("edit関数を追加します。") + Spaces
                                   + QStringLiteral("拡張ショートカットを挿入する場所を追加したい分だけチェックして下さい。"),
                               this),
                    QStringLiteral("Label1"), 45, 45, 3585, 585);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A screen reader would read the spaces out one by one.
    Label1->setAccessibleName(QString(Label1->text()).remove(QChar(0x3000)));

    // Where each target's box sits, in the table's order.
    const struct {
        // Each row gives one target's position and width in twips.
        int left, top, width;
    } boxes[InsertionTargets::Count] = {
        {135, 645, 1440}, {1935, 645, 1410}, {135, 975, 1665}, {1935, 975, 1845}, {135, 1305, 1830},
    };
    for (std::size_t i = 0; i < InsertionTargets::Count; ++i) {
        const InsertionTargets::Target &target = InsertionTargets::table()[i];
        Check1[i] = placed(new QCheckBox(target.caption, this), QStringLiteral("Check1(%1)").arg(i), boxes[i].left,
                           boxes[i].top, boxes[i].width, 210, target.tooltip());
        widenToFit(Check1[i]);
        // The handler reads Command1, which is assigned below. It runs only on a toggle after the
        // constructor has finished. It recounts every box, so unchecking the last one disables OK
        // again.
        connect(Check1[i], &QCheckBox::toggled, this, [this] {
            bool any = false;
            for (const QCheckBox *box : Check1)
                any = any || box->isChecked();
            Command1->setEnabled(any);
        });
    }

    Command1 = placed(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("Command1"), 990, 1665, 1740, 330,
                      QStringLiteral("設定した関数を決めます"));
    Command1->setDefault(true);
    // Nothing is checked at first, so OK starts disabled.
    Command1->setEnabled(false);
    Command2 = placed(new QPushButton(QStringLiteral("キャンセル"), this), QStringLiteral("Command2"), 2730, 1665,
                      1740, 330, QStringLiteral("ウィンドウを閉じます"));
    Line1 = etchedRule(this, QStringLiteral("Line1"), 150, 925, 1785);
    Line2 = etchedRule(this, QStringLiteral("Line2"), 3660, 4435, 315);
    for (QFrame *line : {Line1[0], Line1[1], Line2[0], Line2[1]})
        line->setAccessibleName(RuleName);

    connect(Command1, &QPushButton::clicked, this, &frmEditInsert::confirm);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    centreOnOwner(this, owner);
}

void frmEditInsert::confirm()
{
    m_prompter->message(QStringLiteral("edit関数を挿入したい部分をクリックし、関数メニューの中の「ＯＫ」をクリックして下さい。\r\n"
                                       "やめたいときは関数メニューの中の「キャンセル」をクリックして下さい。"),
                        QStringLiteral("挿入場所 - 情報"), Prompter::Icon::Information, Prompter::Buttons::Ok);
    // The boxes are read only after the message has been closed. Value-initialisation makes every
    // target start unchosen.
    InsertionTargets::Chosen chosen{};
    for (std::size_t i = 0; i < InsertionTargets::Count; ++i)
        chosen[i] = Check1[i]->isChecked();
    m_chosen = chosen;
    accept();
}
