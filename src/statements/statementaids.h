#pragma once

#include "editor/editorlines.h"

#include <QObject>
#include <QString>

class EditorText;
class ProblemMarks;
class QAction;
class QMenu;
class QWidget;
class frmPreview;

// What the editor gains for writing statements, beside the builders: the
// checks' marks under problems and moving between them (F8, Shift+F8), a
// textin statement's look when the pointer rests on it, and the window
// "プレビュー" (F5). Their commands are entries of the editor's context menu;
// whether marks are shown is kept in the second settings file.
class StatementAids : public QObject
{
    Q_OBJECT
public:
    // owner: the window whose keys reach the commands and that owns the
    // preview; dataFolder: where the settings files are kept.
    StatementAids(QWidget *owner, EditorText *editor, QString dataFolder);
    ~StatementAids() override;

    // The entries below the standard ones of the editor's context menu.
    void addContextMenuEntries(QMenu *menu);

    void showPreview();
    ProblemMarks *marks() const { return m_marks; }
    frmPreview *preview() const { return m_preview; }  // null until first shown

    // The statement's look, or an empty text for a line of no textin statement.
    QString statementTip(qsizetype line) const;

    // Access keys clear of Qt's own entries above them (やり直す(&R) and the
    // rest); the keys F8, Shift+F8 and F5 show in the shortcut column.
    static inline const QString NextCaption = QStringLiteral("次の問題へ(&N)");
    static inline const QString PreviousCaption = QStringLiteral("前の問題へ(&B)");
    static inline const QString MarksCaption = QStringLiteral("問題の印を表示(&M)");
    static inline const QString PreviewCaption = QStringLiteral("プレビュー(&V)");

private:
    QAction *addCommand(const QString &name, const QString &caption, const QKeySequence &key);

    QWidget *m_owner;
    EditorText *m_editor;
    EditorLines m_lines;
    QString m_dataFolder;
    ProblemMarks *m_marks;
    frmPreview *m_preview = nullptr;
    QAction *m_next;
    QAction *m_previous;
    QAction *m_marksShown;
    QAction *m_showPreview;
};
