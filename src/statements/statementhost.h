#pragma once

#include "documents/insertiontargets.h"
#include "platform/services.h"

#include <QString>
#include <optional>

class EditorText;
class QWidget;
class frmtextin;

// Opens the statement builders for the main window and delivers what they
// compose into its editor: the words typed at the caret, the number and
// comment statements, the textin builder with the dialogs that its fourth
// page leads to, and the file path of command mode. The main window knows
// the builders only through this class.
class StatementHost
{
public:
    StatementHost(QWidget *owner, EditorText *editor, const Services &services);

    // A statement typed at the caret; it passes the editor's input filters.
    void typeStatement(const QString &sequence);
    // menubmp=N or word=N, from the number dialog.
    void insertNumberStatement(bool word);
    // "'" and the comment from an input box.
    void insertComment();
    // The textin builder with the editor's selection as its text, or on page
    // N (1 to 4) with empty texts; another N does nothing.
    void openTextinWithSelection();
    void openTextinOnPage(int n);
    // Command mode's file select: the chosen path replaces the selection.
    void fileSelect(const QString &initialFolder);
    // The Dialog builder: its block pasted with a line break behind it.
    void openDialogBuilder();
    // The insertion-target dialog: the targets chosen, with which the
    // placing begins; none when the author cancelled.
    std::optional<InsertionTargets::Chosen> chooseInsertionTargets();
    // The confirmed end of a placing: the chosen targets typed at the caret,
    // each on a line of its own.
    void typeInsertionTargets(const InsertionTargets::Chosen &chosen);

private:
    void runTextin(frmtextin &builder);

    QWidget *m_owner;
    EditorText *m_editor;
    Services m_services;
};
