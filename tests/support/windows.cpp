/*
 * Builds the windows widget tests drive. Fixed dialogs are made by objectName, and actions and
 * menus are looked up the same way. StartedWindow replays a command line into the main window's
 * session. MainWindowFixture and EditorHost each show a window and share one helper that replaces
 * an editor's text and selects a range.
 */
#include "windows.h"

#include "app/frmFileList.h"
#include "documents/commandline.h"
#include "app/frmFileNew.h"
#include "app/frmNewShortCut.h"
#include "prefs/frmAbout.h"
#include "prefs/frmFontSelect.h"
#include "statements/frmDialog.h"
#include "statements/frmEditInsert.h"
#include "statements/frmFormat.h"
#include "statements/frmIndent.h"
#include "statements/frmLineinterval.h"
#include "statements/frmmenubmp.h"
#include "statements/frmtextin.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// The anchor is set at from and the cursor moved to to, so from greater than to gives a backward
// selection. Focus is given last so the editor keeps it.
void select(EditorText *editor, const QString &text, int from, int to)
{
    editor->setDocumentText(text);
    QTextCursor c = editor->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
    editor->setFocus();
}

}  // namespace

std::unique_ptr<QDialog> makeFixedWindow(const QString &name, QWidget *owner, EditorText *editor,
                                         const Services &services)
{
    // An unknown name logs a warning and returns nullptr, so callers must check. frmFileList
    // always gets the single candidate "/x/a.exs".
    if (name == u"frmFileList")
        return std::make_unique<frmFileList>(owner, QStringList{QStringLiteral("/x/a.exs")});
    if (name == u"frmFileNew")
        return std::make_unique<frmFileNew>(owner);
    if (name == u"frmNewShortCut")
        return std::make_unique<frmNewShortCut>(owner);
    if (name == u"frmmenubmp")
        return std::make_unique<frmmenubmp>(owner);
    if (name == u"frmEditInsert")
        return std::make_unique<frmEditInsert>(owner, services.prompter);
    if (name == u"frmDialog")
        return std::make_unique<frmDialog>(owner, editor, services.prompter);
    if (name == u"frmtextin")
        return std::make_unique<frmtextin>(owner, editor);
    if (name == u"frmFormat")
        return std::make_unique<frmFormat>(owner, editor);
    if (name == u"frmIndent")
        return std::make_unique<frmIndent>(owner, editor);
    if (name == u"frmLineinterval")
        return std::make_unique<frmLineinterval>(owner, editor);
    // editor is dereferenced for this name, so it must not be null. The selector starts from the
    // editor's current font.
    if (name == u"frmFontSelect")
        return std::make_unique<frmFontSelect>(owner, editor->font(), services.prompter);
    if (name == u"frmAbout")
        return std::make_unique<frmAbout>(owner, services);
    qWarning("no fixed window %s", qPrintable(name));
    return nullptr;
}

QAction *action(const QWidget &window, const QString &name)
{
    // findChild searches all descendants and returns the first match, or null after the warning
    // below.
    QAction *found = window.findChild<QAction *>(name);
    if (!found)
        qWarning("no menu entry %s", qPrintable(name));
    return found;
}

QMenu *menu(const QWidget &window, const QString &name)
{
    QMenu *found = window.findChild<QMenu *>(name);
    if (!found)
        qWarning("no menu %s", qPrintable(name));
    return found;
}

StartedWindow::StartedWindow(const Services &services, const QStringList &arguments) : frmMain(services)
{
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes << argument.toUtf8();
    // Arguments become UTF-8 bytes because CommandLine::files takes raw bytes. Examination runs
    // only after the frmMain constructor has finished.
    session()->examineCommandLine(CommandLine::files(bytes));
}

bool MainWindowFixture::show()
{
    w.show();
    // Returns false if the window is not exposed before QTest's timeout.
    return QTest::qWaitForWindowExposed(&w);
}

void MainWindowFixture::setTextAndSelect(const QString &text, int from, int to)
{
    select(w.Text1, text, from, to);
}

EditorHost::EditorHost()
    : editor(new EditorText(&window))
{
    window.setObjectName(QStringLiteral("EditorHost"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(editor);
    window.resize(600, 400);
}

bool EditorHost::show()
{
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

void EditorHost::setTextAndSelect(const QString &text, int from, int to)
{
    select(editor, text, from, to);
}
