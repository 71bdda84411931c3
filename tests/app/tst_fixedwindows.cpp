// Every fixed window asks the window manager for a title bar alone, as a
// tool window where the window is one, and comes back with its owner when a
// window manager minimises it all the same.
#include "support/windows.h"

#include <QDialog>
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
    return makeFixedWindow(name, &m_host->window, m_host->editor, m_services.services());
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
