/*
 * Opens each statement builder as a modal dialog owned by the main window and acts only after it
 * closes, delivering the result to the editor in one of three ways. Statements are typed as keys
 * through typeStatement, so they pass the editor's input filters, while the file path is inserted
 * directly as text. runTextin follows the textin builder into whichever page-4 dialog it asked
 * for. Insertion targets take two calls: chooseInsertionTargets returns the choice, and
 * typeInsertionTargets types it later, once the caller confirms the placing.
 */
#include "statementhost.h"

#include "documents/vocabulary.h"
#include "editor/editcommands.h"
#include "editor/editortext.h"
#include "editor/keysender.h"
#include "editor/keystrokes.h"
#include "statements/dialogblock.h"
#include "statements/frmDialog.h"
#include "statements/frmEditInsert.h"
#include "statements/frmFormat.h"
#include "statements/frmIndent.h"
#include "statements/frmLineinterval.h"
#include "statements/frmmenubmp.h"
#include "statements/frmtextin.h"
#include "statements/textintables.h"

// Opening the builders for the main window and delivering what they compose
// into its editor.

StatementHost::StatementHost(QWidget *owner, EditorText *editor, const Services &services)
    : m_owner(owner), m_editor(editor), m_services(services)
{
}

void StatementHost::typeStatement(const QString &sequence)
{
    m_editor->setFocus();
    KeySender::type(m_editor, sequence);
}

void StatementHost::insertNumberStatement(bool word)
{
    frmmenubmp dialog(m_owner);
    if (word)
        dialog.useForWord();
    dialog.exec();
    // The keys reach the editor once the dialog is gone.
    if (const auto &statement = dialog.chosenStatement())
        typeStatement(*statement);
}

void StatementHost::insertComment()
{
    const QString comment = m_services.prompter->input(QStringLiteral("挿入するコメントを入力して下さい。"),
                                                       QStringLiteral("'関数"), QString());
    // An empty answer types nothing, so a bare comment prefix never reaches the document.
    if (comment.isEmpty())
        return;
    typeStatement(Vocabulary::CommentPrefix + Keystrokes::literal(comment));
}

void StatementHost::openTextinWithSelection()
{
    frmtextin builder(m_owner, m_editor);
    builder.setSelectedText(EditCommands(m_editor).selectedText());
    runTextin(builder);
}

void StatementHost::openTextinOnPage(int n)
{
    const auto page = Textin::pageFromNumber(n);
    // Only numbers that Textin::pageFromNumber recognises open the builder; any other number
    // returns quietly.
    if (!page)
        return;
    frmtextin builder(m_owner, m_editor);
    builder.choosePage(*page);
    runTextin(builder);
}

void StatementHost::runTextin(frmtextin &builder)
{
    builder.exec();
    // Page 4's buttons close the builder and hand over to a dialog of their own.
    const std::optional<frmtextin::Next> next = builder.nextDialog();
    // With no next dialog chosen, the builder closed on its own and nothing follows it.
    if (!next)
        return;
    switch (*next) {
    case frmtextin::Next::Indent: {
        // Each follow-on dialog is given the editor itself, so whatever it composes goes there
        // directly rather than through this class.
        frmIndent dialog(m_owner, m_editor);
        dialog.exec();
        break;
    }
    case frmtextin::Next::LineInterval: {
        frmLineinterval dialog(m_owner, m_editor);
        dialog.exec();
        break;
    }
    case frmtextin::Next::Format: {
        frmFormat dialog(m_owner, m_editor);
        dialog.exec();
        break;
    }
    }
}

void StatementHost::fileSelect(const QString &initialFolder)
{
    FileDialogRequest request;
    request.title = QStringLiteral("ファイルの指定");
    request.filter = QStringLiteral("すべてのファイル(*.*)|*.*");
    request.initialFolder = initialFolder;
    // Inserted as text, not typed: the path keeps its capitals. A cancelled
    // dialog gives the empty path, which still replaces the selection.
    const QString path = m_services.fileDialogs->open(request).value_or(QString());
    m_editor->textCursor().insertText(path);
    m_editor->setFocus();
}

void StatementHost::openDialogBuilder()
{
    frmDialog builder(m_owner, m_editor, m_services.prompter);
    builder.exec();
}

std::optional<InsertionTargets::Chosen> StatementHost::chooseInsertionTargets()
{
    frmEditInsert dialog(m_owner, m_services.prompter);
    dialog.exec();
    // The targets are read only after exec returns; beginning the placing and later calling
    // typeInsertionTargets are left to the caller.
    return dialog.chosenTargets();
}

void StatementHost::typeInsertionTargets(const InsertionTargets::Chosen &chosen)
{
    // The chosen targets become a single key sequence, sent through the same typing path as every
    // other statement.
    typeStatement(Statements::insertionTargetKeys(chosen));
}
