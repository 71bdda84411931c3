/*
 * Turns the checks' fixes into edits of the editor's document. fixableAt keeps, from the marked
 * problems of one line, those with fixes that cover a column, and does so only while the marks are
 * shown. fixAtCaret and the context-menu entries pass one of those fixes to apply, which selects
 * the fix's characters in its line, lets the editor's line-length rule refuse the edit, and
 * otherwise replaces them. fixAll asks the checker for every fix of one kind across the document,
 * tests all of them first, then makes them bottom-up inside one edit block, so a single undo
 * reverts the batch.
 */
#include "problemfixer.h"

#include "editor/editorlines.h"
#include "editor/editortext.h"
#include "editor/problemmarks.h"
#include "widgets/waitcursor.h"

#include <QAction>
#include <QMenu>
#include <QTextBlock>
#include <algorithm>

// The checks' fixes made in the editor as ordinary edits.

const QString ProblemFixer::FixAllCaption = QStringLiteral("同じ種類の問題をすべて直す");

ProblemFixer::ProblemFixer(EditorText *editor, ProblemMarks *marks, ProblemFixes::Checker checker)
    : QObject(editor), m_editor(editor), m_marks(marks), m_checker(std::move(checker))
{
}

QList<LineProblem> ProblemFixer::fixableAt(qsizetype line, int column)
{
    QList<LineProblem> out;
    // While the marks are hidden no problem is offered, so both the key and the menu do nothing.
    if (!m_marks->isShown())
        return out;
    // Both ends of the problem count, so a caret standing just after its last character still
    // finds it.
    for (const LineProblem &p : m_marks->withMessages(line))
        if (!p.fixes.isEmpty() && p.start <= column && column <= p.end())
            out << p;
    return out;
}

bool ProblemFixer::fixAtCaret()
{
    const QTextCursor caret = m_editor->textCursor();
    const QList<LineProblem> problems = fixableAt(caret.blockNumber(), caret.positionInBlock());
    if (problems.isEmpty())
        return false;
    // Only the first fix of the first problem is made here; the other fixes are reached through
    // the menu.
    return apply(caret.blockNumber(), problems.first().fixes.first());
}

namespace {

// The fix's characters selected in its line; null when the line no longer
// holds them.
QTextCursor selectionOf(QTextDocument *document, qsizetype line, const TextFix &fix)
{
    const QTextBlock block = document->findBlockByNumber(int(line));
    // A fix that reaches past the line's text means the line has changed since the fix was found,
    // and the null cursor makes every caller refuse it.
    if (!block.isValid() || fix.end() > block.length() - 1)
        return {};
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + fix.start);
    cursor.setPosition(block.position() + fix.end(), QTextCursor::KeepAnchor);
    return cursor;
}

}  // namespace

bool ProblemFixer::apply(qsizetype line, const TextFix &fix)
{
    QTextCursor cursor = selectionOf(m_editor->document(), line, fix);
    // Either refusal leaves the document untouched and returns false.
    if (cursor.isNull() || m_editor->refuseLongLine(cursor, fix.text))
        return false;
    cursor.insertText(fix.text);
    // After insertText the cursor has no selection and stands after the new text, so the caret
    // lands at the fix's end.
    m_editor->setTextCursor(cursor);
    return true;
}

int ProblemFixer::fixAll(const QString &kind)
{
    WaitCursor wait;
    QList<ProblemFixes::LineFix> fixes = ProblemFixes::fixesOfKind(EditorLines(m_editor), m_checker, kind);
    if (fixes.isEmpty())
        return 0;
    QTextDocument *document = m_editor->document();
    // Every fix is tested before any is made, so one refused fix leaves the whole document as it
    // was and the count is 0.
    for (const ProblemFixes::LineFix &f : fixes) {
        const QTextCursor cursor = selectionOf(document, f.line, f.fix);
        if (cursor.isNull() || m_editor->refuseLongLine(cursor, f.fix.text))
            return 0;
    }
    // From the last line up, each line's from its end: every place is still
    // where it was found.
    std::stable_sort(fixes.begin(), fixes.end(), [](const ProblemFixes::LineFix &a, const ProblemFixes::LineFix &b) {
        return a.line != b.line ? a.line > b.line : a.fix.start > b.fix.start;
    });
    QTextCursor edit(document);
    // One edit block makes the whole batch a single undo step.
    edit.beginEditBlock();
    for (const ProblemFixes::LineFix &f : fixes) {
        // Each selection is looked up again from its line and column, which still hold because the
        // edits go from the bottom up and from right to left.
        QTextCursor cursor = selectionOf(document, f.line, f.fix);
        edit.setPosition(cursor.selectionStart());
        edit.setPosition(cursor.selectionEnd(), QTextCursor::KeepAnchor);
        edit.insertText(f.fix.text);
    }
    edit.endEditBlock();
    return int(fixes.size());
}

void ProblemFixer::addMenuEntries(QMenu *menu, const QPoint &viewportPoint)
{
    const QTextCursor at = m_editor->cursorForPosition(viewportPoint);
    const qsizetype line = at.blockNumber();
    const QList<LineProblem> problems = fixableAt(line, at.positionInBlock());
    if (problems.isEmpty())
        return;
    // The entries go before the menu's current first action; on an empty menu this is null, and
    // insertAction then appends.
    QAction *first = menu->actions().value(0);
    QList<TextFix> offered;
    for (const LineProblem &p : problems)
        for (const TextFix &fix : p.fixes) {
            // When several problems share one fix, it is offered once.
            if (offered.contains(fix))
                continue;
            offered << fix;
            QAction *a = new QAction(fix.title, menu);
            a->setObjectName(QStringLiteral("problemFix"));
            // The line is captured now; if the text changes before the entry is chosen, apply's
            // check of the line's characters decides whether the fix is still made.
            connect(a, &QAction::triggered, this, [this, line, fix] { apply(line, fix); });
            menu->insertAction(first, a);
        }
    // The fix-all entry covers only the kind of the first problem under the point.
    const QString kind = problems.first().kind;
    QAction *all = new QAction(FixAllCaption, menu);
    all->setObjectName(QStringLiteral("problemFixAll"));
    connect(all, &QAction::triggered, this, [this, kind] { fixAll(kind); });
    menu->insertAction(first, all);
    menu->insertSeparator(first);
}
