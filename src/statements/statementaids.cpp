#include "statementaids.h"

#include "documents/settingsstore.h"
#include "editor/editortext.h"
#include "editor/problemmarks.h"
#include "statements/frmPreview.h"
#include "statements/statementchecks.h"
#include "statements/textinpreview.h"
#include "statements/textinrender.h"

#include <QAction>
#include <QMenu>

StatementAids::StatementAids(QWidget *owner, EditorText *editor, QString dataFolder)
    : QObject(owner), m_owner(owner), m_editor(editor), m_lines(editor), m_dataFolder(std::move(dataFolder))
{
    m_marks = new ProblemMarks(
        editor, [this](qsizetype line) { return StatementChecks::checkLine(m_lines, line); }, StatementChecks::Reach);
    m_marks->setLineTip([this](qsizetype line) { return statementTip(line); });

    m_next = addCommand(QStringLiteral("nextProblem"), NextCaption, QKeySequence(Qt::Key_F8));
    m_previous = addCommand(QStringLiteral("previousProblem"), PreviousCaption, QKeySequence(Qt::SHIFT | Qt::Key_F8));
    m_marksShown = addCommand(QStringLiteral("problemMarks"), MarksCaption, {});
    m_showPreview = addCommand(QStringLiteral("preview"), PreviewCaption, QKeySequence(Qt::Key_F5));
    connect(m_next, &QAction::triggered, m_marks, &ProblemMarks::next);
    connect(m_previous, &QAction::triggered, m_marks, &ProblemMarks::previous);
    connect(m_showPreview, &QAction::triggered, this, &StatementAids::showPreview);

    const bool marksShown = SettingsStore(m_dataFolder).readExtraSettings().problemMarks;
    m_marksShown->setCheckable(true);
    m_marksShown->setChecked(marksShown);
    m_marks->setShown(marksShown);
    m_next->setEnabled(marksShown);
    m_previous->setEnabled(marksShown);
    connect(m_marksShown, &QAction::toggled, this, [this](bool shown) {
        m_marks->setShown(shown);
        m_next->setEnabled(shown);
        m_previous->setEnabled(shown);
        // Read again: the file holds others' choices too.
        const SettingsStore store(m_dataFolder);
        ExtraSettings choice = store.readExtraSettings();
        choice.problemMarks = shown;
        store.writeExtraSettings(choice);
    });
}

StatementAids::~StatementAids() = default;

QAction *StatementAids::addCommand(const QString &name, const QString &caption, const QKeySequence &key)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutVisibleInContextMenu(true);
    action->setShortcutContext(Qt::WindowShortcut);
    // Keys work in the owner's window whether or not the menu was opened.
    m_owner->addAction(action);
    return action;
}

void StatementAids::addContextMenuEntries(QMenu *menu)
{
    menu->addSeparator();
    menu->addAction(m_next);
    menu->addAction(m_previous);
    menu->addAction(m_marksShown);
    menu->addSeparator();
    menu->addAction(m_showPreview);
}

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
