/*
 * Runs the Dialog builder window. The constructor lays out the widgets in twips and connects them.
 * Each handler changes the list and then writes m_state, and showState is the one place that turns
 * that state into enabled buttons. chooseForm follows the form's radio buttons, onChosen follows
 * the list's choice, and add, remove, move, clear and rename edit the entries. insert composes the
 * block from the entries through Statements::dialogBlock, pastes it and, if the window closed
 * accepted, types the line break after it.
 */
#include "frmDialog.h"

#include "documents/messages.h"
#include "editor/editortext.h"
#include "editor/keysender.h"
#include "platform/services.h"
#include "statements/dialogblock.h"
#include "statements/insertandclose.h"
#include "widgets/dialogparts.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

// The Dialog builder's window: the form and its entries gathered, the block
// composed and pasted at the caret.

using namespace DialogParts;

frmDialog::frmDialog(QWidget *owner, EditorText *editor, Prompter *prompter)
    : QDialog(owner, DialogParts::ToolFlags), m_editor(editor), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmDialog"));
    setWindowTitle(QStringLiteral("Dialog関数"));
    setModal(true);
    DialogParts::comeBackWhenMinimised(this);
    // Sizes and positions here and below are given in twips and converted to pixels.
    setFixedSize(Twips::toPixels(4365), Twips::toPixels(4680));

    Frame1 = placed(new QGroupBox(QStringLiteral("表示項目"), this), QStringLiteral("Frame1"), 165, 135, 4110, 3960);
    Option1 = placed(new QRadioButton(QStringLiteral("テキストボックス"), Frame1), QStringLiteral("Option1"), 165,
                     270, 1755, 225, QStringLiteral("テキストボックスを挿入したいときにチェックします"));
    Option2 = placed(new QRadioButton(QStringLiteral("コンボボックス"), Frame1), QStringLiteral("Option2"), 165,
                     525, 1620, 225, QStringLiteral("リストから選ぶコンボボックスを挿入したいときに設定します"));
    Frame2 = placed(new QGroupBox(QStringLiteral("「コンボボックス」を選んだときのリスト"), Frame1),
                    QStringLiteral("Frame2"), 120, 870, 3885, 2985);
    List1 = placed(new QListWidget(Frame2), QStringLiteral("List1"), 150, 240, 2235, 2220,
                   QStringLiteral("ここに拡張ショートカットを実行した時に追加されるリスト内容が表示されます"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Delete, up, down and rename act on the chosen entry; Ctrl+click must
    // not leave them enabled with nothing shown as chosen.
    keepOneSelected(List1);
    auto button = [this](const char *caption, const char *name, int top, const char *tip) {
        return placed(new QPushButton(QString::fromUtf8(caption), Frame2), QLatin1String(name), 2520, top, 1200,
                      345, QString::fromUtf8(tip));
    };
    Command1 = button("追加(&A)", "Command1", 270, "下のテキストボックスに入力した内容をリストに挿入します");
    Command2 = button("削除(&D)", "Command2", 615, "リストで選択しているものを削除します（無確認）");
    Command3 = button("上(&U)", "Command3", 960, "選択している項目とその一つ上の項目とを入れ替えます");
    Command4 = button("下(&D)", "Command4", 1305, "選択している項目とその一つ下の項目とを入れ替えます");
    Command7 = button("クリア(&L)", "Command7", 1650, "リストをすべて削除します（確認します）");
    Command8 = button("変更(&N)...", "Command8", 1995, "選択している項目の項目名を変更します");
    Text1 = placed(new QLineEdit(Frame2), QStringLiteral("Text1"), 135, 2550, 3570, 315,
                   QStringLiteral("追加したいリストの項目を入力します"));

    Command5 = placed(new QPushButton(QStringLiteral("挿入(&I)"), this), QStringLiteral("Command5"), 195, 4170,
                      1395, 435, QStringLiteral("設定した関数を挿入します"));
    Command5->setDefault(true);
    Command6 = placed(new QPushButton(QStringLiteral("キャンセル(&C)"), this), QStringLiteral("Command6"), 1590,
                      4170, 1395, 435, QStringLiteral("ウィンドウを閉じます"));

    // The text-box form is set before the toggled signal is connected, so chooseForm is called by
    // hand to disable the list and its buttons at the start.
    Option1->setChecked(true);
    chooseForm(false);

    // Option2's toggled signal carries true when the combo box is chosen and false when the text
    // box is, which is exactly chooseForm's argument.
    connect(Option2, &QRadioButton::toggled, this, &frmDialog::chooseForm);
    onChoose(List1, [this](const QListWidgetItem *) { onChosen(); });
    connect(Command1, &QPushButton::clicked, this, &frmDialog::add);
    connect(Command2, &QPushButton::clicked, this, &frmDialog::remove);
    // Up and down share move, with the direction given as its step.
    connect(Command3, &QPushButton::clicked, this, [this] { move(-1); });
    connect(Command4, &QPushButton::clicked, this, [this] { move(1); });
    connect(Command7, &QPushButton::clicked, this, &frmDialog::clear);
    connect(Command8, &QPushButton::clicked, this, &frmDialog::rename);
    connect(Command5, &QPushButton::clicked, this, &frmDialog::insert);
    connect(Command6, &QPushButton::clicked, this, &QDialog::reject);

    centreOnOwner(this, owner);
}

QStringList frmDialog::entries() const
{
    QStringList out;
    for (int i = 0; i < List1->count(); ++i)
        out << List1->item(i)->text();
    return out;
}

QString frmDialog::block() const
{
    return Statements::dialogBlock(m_state.comboBox, entries());
}

void frmDialog::chooseForm(bool comboBox)
{
    // Leaving the list turns delete, up and down off until an entry is
    // chosen again; clear and rename keep their state throughout, unusable
    // inside a disabled frame.
    m_state.comboBox = comboBox;
    if (!comboBox)
        m_state.remove = m_state.up = m_state.down = false;
    showState();
}

void frmDialog::showState()
{
    // The frame, the list, the text box and add follow the form alone. The other buttons follow
    // their own flags.
    Frame2->setEnabled(m_state.comboBox);
    for (QWidget *w : std::initializer_list<QWidget *>{List1, Text1, Command1})
        w->setEnabled(m_state.comboBox);
    Command2->setEnabled(m_state.remove);
    Command3->setEnabled(m_state.up);
    Command4->setEnabled(m_state.down);
    Command7->setEnabled(m_state.clear);
    Command8->setEnabled(m_state.rename);
}

void frmDialog::onChosen()
{
    const int row = List1->currentRow();
    // A current row that is not selected, as after remove clears the selection, counts as no
    // choice and leaves the buttons as they are.
    if (row < 0 || !List1->item(row)->isSelected())
        return;
    m_state.remove = true;
    m_state.rename = true;
    // For example, with three entries, row 0 enables down only, row 1 enables both and row 2
    // enables up only. A single entry enables neither.
    m_state.up = row > 0;
    m_state.down = row < List1->count() - 1;
    showState();
    // The tooltip shows the chosen entry in full, for entries wider than the list.
    List1->setToolTip(List1->item(row)->text());
}

void frmDialog::add()
{
    // An empty text box is refused with a message. The text box is not cleared after adding, so
    // the same entry can be added again.
    if (Text1->text().isEmpty()) {
        error(QStringLiteral("文字列を入力して下さい。"));
        return;
    }
    // The new entry goes last; the choice stays where it was.
    QSignalBlocker keepChoice(List1);
    List1->addItem(Text1->text());
    m_state.clear = true;
    showState();
}

void frmDialog::remove()
{
    const int row = List1->currentRow();
    if (row < 0)
        return;
    {
        QSignalBlocker quiet(List1);
        // takeItem hands over the item, so it is deleted here. Signals are blocked so that
        // clearing the current row does not call onChosen and re-enable the buttons.
        delete List1->takeItem(row);
        List1->clearSelection();
        List1->setCurrentRow(-1);
    }
    m_state.remove = m_state.up = m_state.down = m_state.rename = false;
    // Clear stays usable only while entries remain.
    m_state.clear = List1->count() > 0;
    showState();
}

void frmDialog::move(int by)
{
    const int row = List1->currentRow();
    const int other = row + by;
    // For example, with three entries, down on row 2 asks for row 3 and does nothing.
    if (row < 0 || other < 0 || other >= List1->count())
        return;
    // The texts are swapped, not the items. The current row follows the moved text so that up or
    // down can be pressed again, and onChosen then works out which of them apply at the new row.
    const QString text = List1->item(row)->text();
    List1->item(row)->setText(List1->item(other)->text());
    List1->item(other)->setText(text);
    List1->setCurrentRow(other);
    onChosen();
}

void frmDialog::clear()
{
    const auto answer = m_prompter->message(QStringLiteral("リストをすべて削除してもよろしいですか？"),
                                            QStringLiteral("クリア"), Prompter::Icon::Question,
                                            Prompter::Buttons::YesNo);
    // Any answer but Yes leaves the list untouched.
    if (answer != Prompter::Answer::Yes)
        return;
    {
        QSignalBlocker quiet(List1);
        List1->clear();
    }
    // Every flag is reset except the form, so after clearing only add stays usable.
    m_state = State{.comboBox = m_state.comboBox};
    showState();
    List1->setToolTip(QString());
}

void frmDialog::rename()
{
    QListWidgetItem *item = List1->currentItem();
    if (!item)
        return;
    const QString old = item->text();
    const QString quoted = QLatin1Char('"') + old + QLatin1Char('"');
    const QString answer = m_prompter->input(quoted + QStringLiteral("の名前を変えます。"),
                                             quoted + QStringLiteral("の変更"), QString());
    // An empty answer keeps the old name, so an entry is never renamed to nothing.
    item->setText(answer.isEmpty() ? old : answer);
}

void frmDialog::insert()
{
    // The combo-box form needs at least one entry; the text-box form needs none.
    if (m_state.comboBox && List1->count() == 0) {
        error(QStringLiteral("リストがありません。"));
        return;
    }
    PasteDelivery::Options how;
    how.clearClipboardFirst = true;
    Builders::insertAndClose(this, m_editor, block(), how);
    // The line break after the block is typed behind the paste.
    if (result() == QDialog::Accepted)
        KeySender::type(m_editor, QStringLiteral("{ENTER}"));
}

void frmDialog::error(const QString &text)
{
    // Focus returns to the text box, where an entry can be typed in answer to either message.
    m_prompter->message(text, Messages::ErrorTitle, Prompter::Icon::Critical, Prompter::Buttons::Ok);
    Text1->setFocus();
}
