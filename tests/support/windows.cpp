#include "windows.h"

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
