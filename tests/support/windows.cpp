#include "windows.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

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

QAction *action(const QWidget &window, const QString &name)
{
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

bool MainWindowFixture::show()
{
    w.show();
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
