// The font dialog's window: the lists filled from the installed fonts, the
// preview following each choice, the name and then the size applied.
#include "frmFontSelect.h"

#include "documents/messages.h"
#include "platform/japanese.h"
#include "platform/services.h"
#include "prefs/fontchoice.h"
#include "widgets/dialogparts.h"
#include "widgets/namedcombobox.h"
#include "widgets/waitcursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace DialogParts;

namespace {

// This is the one message notFound shows, both for a name that cannot be applied and for a missing
// size in apply.
const QString NotFound = QStringLiteral("指定された名前のフォントが見つかりません。");

}  // namespace

// The controls are laid out in twips and wired before load fills them. As a result, the attributes
// load sets through setChecked also reach the preview through the toggled handlers.
frmFontSelect::frmFontSelect(QWidget *owner, const QFont &editorFont, Prompter *prompter)
    : QDialog(owner, DialogParts::ToolFlags), m_font(editorFont), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmFontSelect"));
    setWindowTitle(QStringLiteral("フォントの指定"));
    setModal(true);
    DialogParts::comeBackWhenMinimised(this);
    setFixedSize(Twips::toPixels(2475), Twips::toPixels(3210));

    Combo1 = placed(new NamedComboBox(this), QStringLiteral("Combo1"), 60, 45, 2310, 300,
                    QStringLiteral("コンピューターにインストールされているフォントのリストです"));
    Combo1->setEditable(true);
    // The box typed into inside the list names itself as the list does.
    Combo1->lineEdit()->setAccessibleName(Combo1->accessibleName());
    // Typing adds no row, so a typed name never becomes the current row; apply catches this
    // through its text check.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    List1 = placed(new QListWidget(this), QStringLiteral("List1"), 60, 345, 2310, 1500,
                   QStringLiteral("フォントサイズを選択します（場合によっては変更できないフォントもあります）"));
    List1->addItems(FontChoice::sizes());
    // The last row in view is never cut in half.
    DialogParts::showWholeRows(List1);
    Check1 = placed(new QCheckBox(QStringLiteral("太字"), this), QStringLiteral("Check1"), 60, 1875, 705, 240,
                    QStringLiteral("文字を太くします"));
    Check2 = placed(new QCheckBox(QStringLiteral("斜体"), this), QStringLiteral("Check2"), 735, 1875, 705, 240,
                    QStringLiteral("文字を斜めにします"));
    Check3 = placed(new QCheckBox(QStringLiteral("下線"), this), QStringLiteral("Check3"), 1425, 1875, 705, 240,
                    QStringLiteral("文字にアンダーラインを付けます"));
    Label1 = placed(new QLabel(QStringLiteral("Aaあぁアァ亜阿字"), this), QStringLiteral("Label1"), 60, 2115, 2235,
                    420, QStringLiteral("このウィンドウで設定されているものがどのように表示されるかのプレビューです"));
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Command1 = placed(new QPushButton(QStringLiteral("設定"), this), QStringLiteral("Command1"), 45, 2535, 2280, 315,
                      QStringLiteral("書式設定を更新します"));
    Command1->setDefault(true);
    Command2 = placed(new QPushButton(QStringLiteral("キャンセル"), this), QStringLiteral("Command2"), 45, 2865,
                      2280, 315, QStringLiteral("ウィンドウを閉じます"));

    connect(Combo1, &QComboBox::activated, this, &frmFontSelect::chooseName);
    // A size choice changes only the preview; the size reaches m_font only in apply.
    onChoose(List1, [this](const QListWidgetItem *item) {
        QFont f = Label1->font();
        f.setPointSize(item->text().toInt());
        Label1->setFont(f);
    });
    // Builds one toggled handler per box around a QFont setter. Each handler copies the preview
    // font, sets that one attribute and puts the font back, keeping the other attributes.
    auto attribute = [this](QCheckBox *box, void (QFont::*set)(bool)) {
        connect(box, &QCheckBox::toggled, this, [this, set](bool on) {
            QFont f = Label1->font();
            (f.*set)(on);
            Label1->setFont(f);
        });
    };
    attribute(Check1, &QFont::setBold);
    attribute(Check2, &QFont::setItalic);
    attribute(Check3, &QFont::setUnderline);
    connect(Command1, &QPushButton::clicked, this, &frmFontSelect::apply);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    load();
    centreOnOwner(this, owner);
}

// An empty name is refused first. Otherwise the name must match exactly, case included, a mapped
// name or an installed family.
bool frmFontSelect::canApply(const QString &name)
{
    return !name.isEmpty()
           && (mappedFontNames().contains(name) || QFontDatabase::families().contains(name));
}

void frmFontSelect::load()
{
    const WaitCursor busy;
    Combo1->addItems(FontChoice::entries(mappedFontNames(), QFontDatabase::families()));
    // Nothing chosen until the editor's font is found: the box shows its
    // design text.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QStringLiteral("Combo1"));
    const QFont &font = m_font;
    QStringList names;
    for (int i = 0; i < Combo1->count(); ++i)
        names << Combo1->itemText(i);
    // When the editor's family is not in the list, no row becomes current and the preview keeps
    // its own family.
    const int nameRow = FontChoice::nameRow(font.family(), names);
    if (nameRow >= 0) {
        Combo1->setCurrentIndex(nameRow);
        // Called directly because setCurrentIndex does not emit activated; Qt emits that signal
        // only for a user's choice.
        chooseName(nameRow);
    }
    // An unmatched size leaves no current row, and apply reports it later.
    const int sizeRow = FontChoice::sizeRow(font.pointSizeF());
    if (sizeRow >= 0)
        List1->setCurrentRow(sizeRow);
    Check1->setChecked(font.bold());
    Check2->setChecked(font.italic());
    Check3->setChecked(font.underline());
}

// Reached from activated and from load. Row -1 means nothing is chosen and is ignored. A refused
// name shows the message and resets the box text; otherwise only the preview's family changes.
void frmFontSelect::chooseName(int row)
{
    if (row < 0)
        return;
    const QString name = Combo1->itemText(row);
    if (!canApply(name)) {
        notFound();
        return;
    }
    QFont f = Label1->font();
    f.setFamily(name);
    Label1->setFont(f);
}

void frmFontSelect::apply()
{
    // Each step stays applied when a later one fails.
    QFont font = m_font;
    // The name counts only while the box text still equals the current row's text. An edited or
    // typed name gives an empty string, which canApply refuses. For example, row 3 with its text
    // cut short gives an empty name and the message.
    const int nameRow = Combo1->currentIndex();
    const QString name = nameRow >= 0 && Combo1->currentText() == Combo1->itemText(nameRow)
                             ? Combo1->itemText(nameRow)
                             : QString();
    if (!canApply(name)) {
        notFound();
        return;
    }
    font.setFamily(name);
    // The family is committed and emitted before the size is checked, so the owner has it even if
    // the size step stops.
    m_font = font;
    emit fontApplied(font);
    const QListWidgetItem *size = List1->currentItem();
    // A current item that has been deselected counts as no size.
    if (!size || !size->isSelected()) {
        notFound();
        return;
    }
    font.setPointSize(size->text().toInt());
    font.setBold(Check1->isChecked());
    font.setItalic(Check2->isChecked());
    font.setUnderline(Check3->isChecked());
    // The second emit carries the family, size and attributes; only then does the dialog close
    // through accept.
    m_font = font;
    emit fontApplied(font);
    accept();
}

// Resetting the edit text to the preview's family puts the box back on the last name that reached
// the preview.
void frmFontSelect::notFound()
{
    m_prompter->message(NotFound, Messages::ErrorTitle, Prompter::Icon::Critical, Prompter::Buttons::Ok);
    Combo1->setEditText(Label1->font().family());
}
