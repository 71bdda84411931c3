#pragma once

#include "statements/textinformat.h"

#include <QDialog>
#include <array>

class EditorText;
class QLabel;
class QPushButton;
class QScrollBar;

// The line-spacing dialog: composes the three lines that set the line
// spacing of the paragraph of "seltext", and pastes them into the editor.
class frmLineinterval : public QDialog
{
    Q_OBJECT
public:
    explicit frmLineinterval(QWidget *owner, EditorText *editor);

    Textin::LineSpacingState state() const;
    QString statement() const;

    QScrollBar *HScroll1 = nullptr;
    QLabel *Label1 = nullptr;
    std::array<QPushButton *, 2> Command1{};

private:
    void insert();

    EditorText *m_editor;
};
