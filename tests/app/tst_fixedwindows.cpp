// Every fixed window asks the window manager for a title bar alone, as a
// tool window where the window is one, and comes back with its owner when a
// window manager minimises it all the same.
#include "app/frmFileList.h"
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
#include "support/windows.h"

#include <QTest>

#include <memory>

class tst_fixedwindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void titleBarAlone_data();
    void titleBarAlone();

private:
    std::unique_ptr<QDialog> make(const QString &name);

    std::unique_ptr<EditorHost> m_host;
    ScriptedServices m_services;
};

void tst_fixedwindows::init()
{
    m_host = std::make_unique<EditorHost>();
    QVERIFY(m_host->show());
}

void tst_fixedwindows::cleanup()
{
    m_host.reset();
}

std::unique_ptr<QDialog> tst_fixedwindows::make(const QString &name)
{
    QWidget *owner = &m_host->window;
    EditorText *editor = m_host->editor;
    const Services services = m_services.services();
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
    if (name == u"frmFontSelect")
        return std::make_unique<frmFontSelect>(owner, editor->font(), services.prompter);
    return std::make_unique<frmAbout>(owner, services);
}

void tst_fixedwindows::titleBarAlone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("toolWindow");
    for (const char *tool : {"frmFileList", "frmFileNew", "frmmenubmp", "frmEditInsert", "frmDialog", "frmtextin",
                             "frmFontSelect"})
        QTest::newRow(tool) << QString::fromLatin1(tool) << true;
    for (const char *dialog : {"frmNewShortCut", "frmFormat", "frmIndent", "frmLineinterval", "frmAbout"})
        QTest::newRow(dialog) << QString::fromLatin1(dialog) << false;
}

void tst_fixedwindows::titleBarAlone()
{
    QFETCH(QString, name);
    QFETCH(bool, toolWindow);
    std::unique_ptr<QDialog> d = make(name);
    QCOMPARE(d->objectName(), name);
    QCOMPARE(d->windowType(), toolWindow ? Qt::Tool : Qt::Dialog);
    const Qt::WindowFlags flags = d->windowFlags();
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)));
    QCOMPARE(d->minimumSize(), d->maximumSize());

    // Minimised by a window manager that offers the button anyway, with its
    // owner as such managers do: both come back.
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    m_host->window.setWindowState(Qt::WindowMinimized);
    d->setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(!d->isMinimized());
    QTRY_VERIFY(!m_host->window.isMinimized());
}

QTEST_MAIN(tst_fixedwindows)
#include "tst_fixedwindows.moc"
