/*
 * Runs the format dialog. The constructor builds the palette, the alignment buttons, the style
 * boxes and the size and font lists, and widens the window when a font name needs it. A palette
 * press updates m_palette and redraws the choice, and choosing a font updates m_fontNumber. state
 * reads every control into a Textin::FormatState, statement turns that into text, and insert
 * pastes the text and closes.
 */
#include "frmFormat.h"

#include "statements/insertandclose.h"
#include "widgets/dialogparts.h"
#include "statements/palettewidgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>

// The format dialog's window: font, size, styles, colour and alignment
// gathered into the three lines of a format group.

using namespace DialogParts;

frmFormat::frmFormat(QWidget *owner, EditorText *editor)
    : QDialog(owner, DialogParts::Flags), m_editor(editor)
{
    setObjectName(QStringLiteral("frmFormat"));
    setWindowTitle(QStringLiteral("書式設定"));
    setModal(true);
    DialogParts::comeBackWhenMinimised(this);
    setFixedSize(Twips::toPixels(5970), Twips::toPixels(2475));

    Frame7 = named(new QGroupBox(QStringLiteral("色"), this), QStringLiteral("Frame7"),
                   QStringLiteral("カラーパネルをクリックして色を選択します"));
    placeTwips(Frame7, 105, 105, 3045, 675);
    // Each palette label is stored at its own index, so Label2 can later be addressed by index, as
    // pressPalette does with the arrow.
    for (PaletteLabel *label : buildPalette(Frame7, true, 180, m_palette.arrowLeft)) {
        Label2[label->index()] = label;
        connect(label, &PaletteLabel::pressed, this, &frmFormat::pressPalette);
    }
    showChoice(Label2, m_palette);

    Frame9 = named(new QGroupBox(QStringLiteral("揃える方向"), this), QStringLiteral("Frame9"),
                   QStringLiteral("左・右・中央揃えのいずれかに設定します"));
    placeTwips(Frame9, 105, 870, 1245, 1020);
    Option1 = named(new QRadioButton(QStringLiteral("左揃え"), Frame9), QStringLiteral("Option1"),
                    QStringLiteral("左側に揃えます"));
    placeTwips(Option1, 45, 225, 1050, 180);
    Option2 = named(new QRadioButton(QStringLiteral("中央揃え"), Frame9), QStringLiteral("Option2"),
                    QStringLiteral("中央に揃えます"));
    placeTwips(Option2, 45, 480, 1020, 180);
    Option3 = named(new QRadioButton(QStringLiteral("右揃え"), Frame9), QStringLiteral("Option3"),
                    QStringLiteral("右側に揃えます"));
    placeTwips(Option3, 45, 735, 1065, 180);
    Option1->setChecked(true);
    // The window opens on the alignment: the palette, first in Tab order,
    // would take Enter for a colour and not insert.
    Option1->setFocus();

    Frame4 = named(new QGroupBox(QStringLiteral("文字の書式"), this), QStringLiteral("Frame4"));
    placeTwips(Frame4, 1470, 870, 1680, 1020);
    Check1 = named(new QCheckBox(QStringLiteral("太字関数（\\&b）"), Frame4), QStringLiteral("Check1"),
                   QStringLiteral("文字を太くします"));
    placeTwips(Check1, 90, 255, 1455, 210);
    Check2 = named(new QCheckBox(QStringLiteral("斜体関数(\\&i)"), Frame4), QStringLiteral("Check2"),
                   QStringLiteral("文字を斜めにします"));
    placeTwips(Check2, 90, 480, 1470, 210);
    Check3 = named(new QCheckBox(QStringLiteral("下線関数(&\\ul)"), Frame4), QStringLiteral("Check3"),
                   QStringLiteral("文字にアンダーラインを付けます"));
    placeTwips(Check3, 90, 705, 1470, 210);

    List1 = named(new QListWidget(this), QStringLiteral("List1"),
                  QStringLiteral("フォントサイズを選択します（場合によっては変更できないフォントもあります）"));
    List1->addItems(Textin::fontSizeEntries());
    placeTwips(List1, 3195, 210, 930, 1680);
    keepOneSelected(List1);
    showWholeRows(List1);
    // The size list opens on the default row, so a size is chosen even if the author never touches
    // the list.
    List1->setCurrentRow(Textin::DefaultSizeRow);

    List2 = named(new QListWidget(this), QStringLiteral("List2"),
                  QStringLiteral("Brisvaneで使用できるフォントリストです"));
    List2->addItems(Textin::fontNames());
    placeTwips(List2, 4140, 195, 1785, 1680);
    keepOneSelected(List2);
    tipEachEntry(List2);
    showWholeRows(List2);
    // The font number follows the list's click rule.
    onChoose(List2, [this](const QListWidgetItem *item) {
        m_fontNumber = Textin::fontNumberOfRow(List2->row(item));
    });
    List2->setCurrentRow(Textin::DefaultFontRow);

    // Only the first of the returned buttons, insert, is connected here.
    Command1 = insertAndCancel(this, 75, 1320, 2010);
    connect(Command1[0], &QPushButton::clicked, this, &frmFormat::insert);

    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{Option1, Option2, Option3, Check1,
                                                                       Check2, Check3})
        widenToFit(b);
    // The longest font name must not hide behind a horizontal scroll bar;
    // the window grows by what the list needs beyond its width.
    const int listNeeds = widthForEntries(List2);
    // For example, a list 120 pixels wide whose longest entry needs 150 makes the window 30 pixels
    // wider and the list 150 wide. A list that is already wide enough changes nothing.
    if (listNeeds > List2->width()) {
        setFixedWidth(width() + listNeeds - List2->width());
        List2->resize(listNeeds, List2->height());
    }

    centreOnScreen(this, owner);
}

void frmFormat::pressPalette(int index, Qt::MouseButton button)
{
    // The palette is told whether the left button was used; any other button passes false.
    m_palette.press(index, button == Qt::LeftButton);
    PaletteLabel *arrow = Label2[Textin::PlainArrow];
    // The press may move the arrow, so its label is moved to the new left edge, converted from
    // twips, and keeps its height on screen.
    arrow->move(Twips::toPixels(m_palette.arrowLeft), arrow->y());
    showChoice(Label2, m_palette);
}

Textin::FormatState frmFormat::state() const
{
    Textin::FormatState s;
    s.bold = Check1->isChecked();
    s.italic = Check2->isChecked();
    s.underline = Check3->isChecked();
    // A current row of -1, meaning nothing is current, falls back to the first size rather than
    // indexing before the table.
    s.points = Textin::FontSizes[std::max(List1->currentRow(), 0)];
    s.fontNumber = m_fontNumber;
    s.colourCell = m_palette.cell;
    // Centre is chosen when neither left nor right is checked, which with these radio buttons
    // means Option2.
    s.alignment = Option1->isChecked()   ? Textin::Alignment::Left
                  : Option3->isChecked() ? Textin::Alignment::Right
                                         : Textin::Alignment::Centre;
    return s;
}

QString frmFormat::statement() const
{
    return Textin::formatStatement(state());
}

void frmFormat::insert()
{
    // No paste options are set, unlike the Dialog builder, which clears the clipboard first.
    Builders::insertAndClose(this, m_editor, statement(), {});
}
