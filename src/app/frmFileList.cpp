// The chooser's window: the candidate paths listed, and the chosen one (or
// the first) named on "開く".
#include "frmFileList.h"

#include "widgets/dialogparts.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using DialogParts::placed;

frmFileList::frmFileList(QWidget *owner, const QStringList &candidates)
    : QDialog(owner, DialogParts::ToolFlags)
{
    setObjectName(QStringLiteral("frmFileList"));
    setWindowTitle(QStringLiteral("複数のドラッグ＆ドロップされたファイル"));
    setModal(true);
    DialogParts::comeBackWhenMinimised(this);
    setFixedSize(Twips::toPixels(4680), Twips::toPixels(3075));

    Label1 = placed(new QLabel(QStringLiteral("以下のファイルがドロップされました。開くファイルを指定して下さい。"), this),
                    QStringLiteral("Label1"), 180, 150, 2835, 375);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Two lines of the Japanese face need two pixels more than the label's
    // height before the list begins: the text starts that much higher.
    Label1->setContentsMargins(0, -2, 0, 0);

    List1 = placed(new QListWidget(this), QStringLiteral("List1"), 195, 525, 4305, 2040,
                   QStringLiteral("ドロップしたファイルの中で開きたいファイルを選択します"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->addItems(candidates);

    Command1 = placed(new QPushButton(QStringLiteral("開く"), this), QStringLiteral("Command1"), 210, 2610, 1380,
                      420, QStringLiteral("選択したファイルを開きます"));
    Command2 = placed(new QPushButton(QStringLiteral("キャンセル"), this), QStringLiteral("Command2"), 1590, 2610,
                      1380, 420, QStringLiteral("ウィンドウを閉じます"));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &frmFileList::openChosen);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // Before the program's window is shown it has no place of its own yet.
    if (owner && owner->isVisible())
        DialogParts::centreOnOwner(this, owner);
    else
        DialogParts::centreOnScreen(this, owner);
}

void frmFileList::openChosen()
{
    const QList<QListWidgetItem *> chosen = List1->selectedItems();
    if (!chosen.isEmpty())
        m_chosen = chosen.first()->text();
    else if (List1->count() > 0)
        m_chosen = List1->item(0)->text();
    accept();
}
