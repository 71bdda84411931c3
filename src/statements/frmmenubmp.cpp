/*
 * A modal dialog that composes a statement of the form word=number. It starts as the menubmp
 * dialog, offering 1 to 9. useForWord turns the same window into the word dialog, offering 0 to 9,
 * so it must be called before the window is shown. Insert stores the statement and accepts. Cancel
 * only rejects, so after the window closes the caller tells the two apart by whether
 * chosenStatement holds a value.
 */
#include "frmmenubmp.h"

#include "widgets/dialogparts.h"
#include "widgets/namedcombobox.h"
#include "documents/vocabulary.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

// The number dialog's window for the menubmp and word statements.

frmmenubmp::frmmenubmp(QWidget *owner)
    : QDialog(owner, DialogParts::ToolFlags), m_word(Vocabulary::Menubmp)
{
    setObjectName(QStringLiteral("frmmenubmp"));
    setWindowTitle(m_word);
    setModal(true);
    DialogParts::comeBackWhenMinimised(this);
    setFixedSize(Twips::toPixels(2985), Twips::toPixels(705));

    Label1 = new QLabel(QStringLiteral("数値を指定して下さい。"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(Twips::toPixels(105), Twips::toPixels(75));
    Label1->adjustSize();

    Combo1 = new NamedComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setToolTip(QStringLiteral("番号を選択します"));
    // menubmp offers nine numbers, 1 to 9, so row 0 is "1".
    for (int n = 1; n <= 9; ++n)
        Combo1->addItem(QString::number(n));
    Combo1->setCurrentIndex(0);
    placeTwips(Combo1, 1905, 30, 510, 300);
    // The label names the number for a screen reader.
    Label1->setBuddy(Combo1);

    Command1 = new QPushButton(QStringLiteral("挿入(&I)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("設定した関数を挿入します"));
    Command1->setDefault(true);
    placeTwips(Command1, 120, 345, 1305, 315);
    connect(Command1, &QPushButton::clicked, this, &frmmenubmp::insert);

    Command2 = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral("ウィンドウを閉じます"));
    placeTwips(Command2, 1440, 345, 1305, 315);
    // Rejecting leaves m_statement untouched, so a fresh dialog reports no statement.
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    DialogParts::centreOnOwner(this, owner);
}

void frmmenubmp::useForWord()
{
    Combo1->clear();
    // The list is cleared first, and then ten entries, 0 to 9, are added, so row 0 becomes "0"
    // rather than "1".
    for (int n = 0; n <= 9; ++n)
        Combo1->addItem(QString::number(n));
    // m_word sets both the caption and the word that insert writes before "=".
    m_word = Vocabulary::Word;
    setWindowTitle(m_word);
    Combo1->setCurrentIndex(0);
}

void frmmenubmp::insert()
{
    // For example, with the word menubmp and row 2 chosen, the current text is "3" and the
    // statement is "menubmp=3".
    m_statement = m_word + QLatin1Char('=') + Combo1->currentText();
    accept();
}
