#include "statementaids.h"

#include "documents/extrasettingsstore.h"
#include "editor/editortext.h"
#include "editor/problemmarks.h"
#include "statements/completionpopup.h"
#include "statements/frmPreview.h"
#include "statements/problemfixer.h"
#include "statements/problemlist.h"
#include "statements/statementchecks.h"
#include "statements/textinpreview.h"
#include "statements/textinrender.h"

// The statement aids beside the builders: the checks' marks, a textin
// statement's look as a tooltip, and the preview window.

StatementAids::StatementAids(QWidget *owner, EditorText *editor, const ExtraSettingsStore &extra)
    : QObject(owner), m_owner(owner), m_editor(editor), m_lines(editor)
{
    m_marks = new ProblemMarks(
        editor, [this](qsizetype line) { return StatementChecks::checkLine(m_lines, line); }, StatementChecks::Reach);
    m_marks->setLineTip([this](qsizetype line) { return statementTip(line); });
    const auto checker = [this](qsizetype line) { return StatementChecks::checkLine(m_lines, line); };
    m_fixer = new ProblemFixer(editor, m_marks, checker);
    m_problemList = new ProblemList(editor, checker, StatementChecks::Reach);
    m_completion = new CompletionPopup(editor);
    const auto follow = [this, &extra] {
        m_marks->setShown(extra.settings().problemMarks);
        m_completion->setEnabled(extra.settings().completion);
        if (!extra.settings().problemMarks)
            m_problemList->hide();
    };
    follow();
    connect(&extra, &ExtraSettingsStore::changed, this, follow);
}

StatementAids::~StatementAids() = default;

void StatementAids::showPreview()
{
    if (!m_preview)
        m_preview = new frmPreview(m_owner, m_editor);
    m_preview->showBeside();
}

QString StatementAids::statementTip(qsizetype line) const
{
    const auto entry = TextinPreviewModel::entryHolding(m_lines, line);
    if (!entry)
        return {};
    // On a white ground, as the help page shows it; a line or a box spans a
    // width of its own, since a tooltip is only as wide as its text.
    const QString html = TextinRender::htmlOfStatement(entry->statements);
    const QString width = html.contains(QLatin1String("<table")) ? QStringLiteral(" width=\"320\"") : QString();
    return QStringLiteral("<table cellpadding=\"4\" cellspacing=\"0\"%1><tr><td bgcolor=\"#ffffff\">%2</td></tr></table>")
        .arg(width, html);
}
