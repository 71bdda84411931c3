#pragma once

#include "statements/textinformat.h"

#include <QDialog>
#include <array>

class EditorText;
class PaletteLabel;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

// The format dialog: composes the three lines that give the text of
// "seltext" a font, size, styles, colour and alignment, and pastes them into
// the editor. It starts from black, 11 points and the P-Mincho font every
// time it opens.
class frmFormat : public QDialog
{
    Q_OBJECT
public:
    explicit frmFormat(QWidget *owner, EditorText *editor);

    // The controls as they stand, and the statement they compose.
    Textin::FormatState state() const;
    QString statement() const;

    QGroupBox *Frame7 = nullptr;
    // Indexed as the builder's control array: only 17 (the arrow) and 18..33
    // (the colour cells, place 16 down to place 1) exist here; 0..16 are null.
    std::array<PaletteLabel *, Textin::LabelCount> Label2{};
    QGroupBox *Frame9 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    QCheckBox *Check3 = nullptr;
    QListWidget *List1 = nullptr;
    QListWidget *List2 = nullptr;
    std::array<QPushButton *, 2> Command1{};

private:
    void pressPalette(int index, Qt::MouseButton button);
    void insert();

    EditorText *m_editor;
    Textin::PaletteChoice m_palette = Textin::PaletteChoice::forFormat();
    int m_fontNumber = Textin::DefaultFontNumber;
};
