#pragma once

#include "statements/textinformat.h"

#include <QDialog>
#include <array>

class EditorText;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

// The indent dialog: composes the three lines that indent the paragraph of
// "seltext" on the left (optionally with a hanging first line) or on the
// right, and pastes them into the editor.
//
// For a right indent the bar runs from 1000 at its left end to 0 at its
// right end. Qt's inverted appearance would draw that, but its arrow buttons
// and trough clicks keep stepping the value the unmirrored way, so the thumb
// would move away from the arrow pressed. The bar therefore always counts
// 0..1000 left to right, and on the right side its position is the mirror of
// the indent: read the indent from indentValue(), not from HScroll1.
class frmIndent : public QDialog
{
    Q_OBJECT
public:
    explicit frmIndent(QWidget *owner, EditorText *editor);

    int indentValue() const;
    Textin::IndentState state() const;
    QString statement() const;

    QScrollBar *HScroll1 = nullptr;
    QLabel *Label1 = nullptr;
    QCheckBox *Check1 = nullptr;
    std::array<QRadioButton *, 2> Option1{};
    std::array<QPushButton *, 2> Command1{};

private:
    void chooseSide(Textin::IndentSide side);
    void insert();

    EditorText *m_editor;
    bool m_barMirrored = false;
};
