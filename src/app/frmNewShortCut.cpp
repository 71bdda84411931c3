// The wizard's window: its four pages built and stepped through, and the
// choices composed into the new document's text.
#include "frmNewShortCut.h"

#include "widgets/dialogparts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using DialogParts::placed;

namespace {

// Builds a run of the given character. The labels below use it with either a half-width or an
// ideographic space to pad their text, so that word wrap breaks the sentences where intended.
QString spaces(int count, QChar space)
{
    return QString(count, space);
}

const QChar IdeographicSpace(0x3000);

// Fixes only the label's top-left corner, given in twips, and then sizes the label to its text.
// Used for single-line captions.
QLabel *sizedLabel(QWidget *parent, const QString &name, const QString &text, int left, int top)
{
    auto *label = DialogParts::named(new QLabel(text, parent), name);
    label->move(Twips::toPixels(left), Twips::toPixels(top));
    label->adjustSize();
    return label;
}

// Gives the label fixed twips bounds and wraps the text inside them. It is anchored top-left so
// that shorter text does not drift to the middle of the box.
QLabel *wrappedLabel(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
                     int height)
{
    auto *label = placed(new QLabel(text, parent), name, left, top, width, height);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// target indexes InsertionTargets::table(), and the caption and tooltip come from that entry.
// Check1 to Check5 are therefore built from entries 0 to 4, the same order that targets() and
// finish() read them back in.
QCheckBox *check(QWidget *page, const QString &name, std::size_t target, int left, int top, int width, int height)
{
    const InsertionTargets::Target &t = InsertionTargets::table()[target];
    auto *box = placed(new QCheckBox(t.caption, page), name, left, top, width, height, t.tooltip());
    DialogParts::widenToFit(box);
    return box;
}

}  // namespace

// Builds every control at once. The four pages share one rectangle, and showStep() decides which
// one is visible.
frmNewShortCut::frmNewShortCut(QWidget *owner)
    : QDialog(owner, DialogParts::Flags)
{
    setObjectName(QStringLiteral("frmNewShortCut"));
    setWindowTitle(QStringLiteral("新規ショートカット作成ウィザード"));
    setModal(true);
    DialogParts::comeBackWhenMinimised(this);
    // The size is fixed from twips so that every twips position below keeps fitting inside the
    // window.
    setFixedSize(Twips::toPixels(4680), Twips::toPixels(3165));

    Label1 = DialogParts::named(new QLabel(this), QStringLiteral("Label1"));
    QFont stepFont(QStringLiteral("ＭＳ Ｐゴシック"));
    stepFont.setPointSizeF(15.75);
    stepFont.setBold(true);
    Label1->setFont(stepFont);
    Label1->move(Twips::toPixels(240), Twips::toPixels(60));

    buildPages();
    DialogParts::etchedRule(this, QStringLiteral("Line1"), 135, 4600, 2595);

    Command1 = placed(new QPushButton(QStringLiteral("キャンセル"), this), QStringLiteral("Command1"), 105, 2715,
                      1125, 390, QStringLiteral("ウィンドウを閉じます"));
    Command2 = placed(new QPushButton(QStringLiteral("&< 戻る"), this), QStringLiteral("Command2"), 1365, 2715, 1125,
                      390, QStringLiteral("1ステップ戻ります"));
    Command3 = placed(new QPushButton(QStringLiteral("次へ &>"), this), QStringLiteral("Command3"), 2505, 2715, 1125,
                      390, QStringLiteral("1ステップ進みます"));
    Command4 = placed(new QPushButton(QStringLiteral("完了(&O)"), this), QStringLiteral("Command4"), 3660, 2715, 945,
                      390, QStringLiteral("ウィザード設定を完了し、設定したものに基づいて初期準備をします"));
    // Enter is "次へ &>" alone, wherever the focus is: on the last page,
    // where it is disabled, Enter does nothing rather than finishing.
    for (QPushButton *b : {Command1, Command2, Command3, Command4})
        b->setAutoDefault(false);
    Command3->setDefault(true);
    // Cancelling leaves m_result untouched, so result() stays empty.
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    // moveBy() has no bounds check. The step stays within 0..3 only because showStep() disables
    // going back on page 0 and going forward on page 3.
    connect(Command2, &QPushButton::clicked, this, [this] { moveBy(-1); });
    connect(Command3, &QPushButton::clicked, this, [this] { moveBy(1); });
    connect(Command4, &QPushButton::clicked, this, &frmNewShortCut::finish);

    // Sets the first page's state before the dialog is seen: going back is disabled and the step
    // label reads "(0/3)".
    showStep();
    DialogParts::centreOnScreen(this, owner);
}

void frmNewShortCut::buildPages()
{
    // All four pages are placed at the same twips rectangle, stacked on one another.
    for (int i = 0; i < 4; ++i)
        Picture1[i] = placed(new QWidget(this), QStringLiteral("Picture1(%1)").arg(i), 105, 435, 4395, 2025);

    // The wide gaps push the later sentences onto lines of their own.
    Label2[0] = wrappedLabel(
        Picture1[0], QStringLiteral("Label2(0)"),
        QStringLiteral("このウィザードを使えば、簡単に拡張ショートカットをつくる準備を行なう事が出来ます。")
            + spaces(17, QLatin1Char(' ')) + QStringLiteral("「次へ」ボタンをクリックして始めましょう！"),
        240, 225, 3780, 555);

    Label2[1] = wrappedLabel(Picture1[1], QStringLiteral("Label2(1)"),
                             QStringLiteral("著作権情報を設定します。") + spaces(17, IdeographicSpace)
                                 + QStringLiteral("以下のボックスに入力して下さい。") + spaces(13, IdeographicSpace)
                                 + QStringLiteral("このボックスの内容はコメント文として挿入されます。"),
                             75, 165, 4200, 570);
    Label2[2] = sizedLabel(Picture1[1], QStringLiteral("Label2(2)"), QStringLiteral("作者："), 90, 1125);
    Text1 = placed(new QLineEdit(NewShortcut::DefaultAuthor, Picture1[1]), QStringLiteral("Text1"), 585, 1095, 3405,
                   270, QStringLiteral("作者名を挿入します"));

    QWidget *targetsPage = Picture1[2];
    Label2[3] = sizedLabel(targetsPage, QStringLiteral("Label2(3)"),
                           QStringLiteral("拡張ショートカットを挿入する場所を決めます。"), 120, 135);
    DialogParts::etchedRule(targetsPage, QStringLiteral("Line2"), 3690, 4290, 210);
    Check1 = check(targetsPage, QStringLiteral("Check1"), 0, 225, 495, 1440, 285);
    Check2 = check(targetsPage, QStringLiteral("Check2"), 1, 2025, 495, 1410, 270);
    Check3 = check(targetsPage, QStringLiteral("Check3"), 2, 225, 765, 1665, 330);
    Check4 = check(targetsPage, QStringLiteral("Check4"), 3, 2025, 765, 1845, 330);
    Check5 = check(targetsPage, QStringLiteral("Check5"), 4, 225, 1125, 1830, 210);
    DialogParts::etchedRule(targetsPage, QStringLiteral("Line3"), 0, 4155, 1545);
    // Check6 is left out of targets(), because it chooses a command shortcut rather than an
    // insertion place.
    Check6 = placed(new QCheckBox(QStringLiteral("コマンド"), targetsPage), QStringLiteral("Check6"), 225, 1680, 885,
                    210, QStringLiteral("これをチェックすると、アプリケーション起動用拡張ショートカットになります"));
    DialogParts::widenToFit(Check6);
    // A command shortcut has no insertion target.
    connect(Check6, &QCheckBox::toggled, this, [this](bool command) {
        // Unchecking Check6 only re-enables the target boxes. It does not restore the ticks it
        // cleared.
        for (QCheckBox *box : targets()) {
            if (command)
                box->setChecked(false);
            box->setEnabled(!command);
        }
    });

    Label2[4] = wrappedLabel(
        Picture1[3], QStringLiteral("Label2(4)"),
        QStringLiteral("拡張ショートカットを作成する準備が出来ました。完了ボタンをクリックしてウィザードを終了します。"),
        195, 135, 3810, 390);
}

// Example: on page 2, a delta of 1 gives 3, where showStep() then disables the next button so the
// step cannot pass 3.
void frmNewShortCut::moveBy(int delta)
{
    m_step = qint16(m_step + delta);
    showStep();
}

void frmNewShortCut::showStep()
{
    // These two settings are what keep moveBy() in range: next is off at step 3 and back is off at
    // step 0.
    Command3->setEnabled(m_step < 3);
    Command2->setEnabled(m_step > 0);
    // The step counts from 0, so the first page reads "(0/3)" and the last "(3/3)". adjustSize()
    // is needed because the label was placed without a width.
    Label1->setText(QLatin1Char('(') + QString::number(m_step) + QStringLiteral("/3)"));
    Label1->adjustSize();
    // Only the page in front takes part: the others' controls must not be
    // reached with Tab behind it.
    for (int i = 0; i < 4; ++i)
        Picture1[i]->setVisible(i == m_step);
    Picture1[m_step]->raise();
    // Page 1 holds the author box, so arriving there puts the cursor in it.
    if (m_step == 1)
        Text1->setFocus();
}

void frmNewShortCut::finish()
{
    // Collects the author, the five target flags in targets() order, and the command flag.
    // NewShortcut::text then composes the document's text from them.
    NewShortcut::Choices choices;
    choices.author = Text1->text();
    const auto boxes = targets();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        choices.targets[i] = boxes[i]->isChecked();
    choices.command = Check6->isChecked();
    // m_result is set before accept(), so the owner finds it as soon as the dialog returns.
    m_result = Result{NewShortcut::text(choices), choices.command};
    // step() reads 0 once the wizard has finished.
    m_step = 0;
    accept();
}
