#include "app/programfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_programfolder : public QObject
{
    Q_OBJECT
private slots:
    void decidesWhereFilesLive_data();
    void decidesWhereFilesLive();
    void findsTheHelpInBothLayouts();
};

void tst_programfolder::decidesWhereFilesLive_data()
{
    QTest::addColumn<QString>("exeDir");
    QTest::addColumn<bool>("beside");
    QTemporaryDir tmp;
    tmp.setAutoRemove(false);
    QTest::newRow("installed in /usr/bin") << "/usr/bin" << false;
    QTest::newRow("installed in /opt") << "/opt/brvn/bin" << false;
    QTest::newRow("build tree or portable folder") << tmp.path() << true;
    QTest::newRow("folder that does not exist") << tmp.path() + "/gone" << false;
    // An installed layout under a prefix the user can write (cmake --install
    // into a folder of one's own) is still an installation.
    QDir(tmp.path()).mkpath("prefix/bin");
    QDir(tmp.path()).mkpath("prefix/share/brvn/help");
    QFile(tmp.path() + "/prefix/share/brvn/help/index.html").open(QIODevice::WriteOnly);
    QTest::newRow("installed under a writable prefix") << tmp.path() + "/prefix/bin" << false;
}

void tst_programfolder::decidesWhereFilesLive()
{
    QFETCH(QString, exeDir);
    QFETCH(bool, beside);
    QCOMPARE(ProgramFolder::keepsFilesBeside(exeDir), beside);
}

void tst_programfolder::findsTheHelpInBothLayouts()
{
    QTemporaryDir tmp;
    QDir root(tmp.path());
    root.mkpath("build/help");
    root.mkpath("prefix/bin");
    root.mkpath("prefix/share/brvn/help");
    for (const char *page : {"build/help/index.html", "prefix/share/brvn/help/index.html"})
        QVERIFY(QFile(root.filePath(page)).open(QIODevice::WriteOnly));
    QCOMPARE(ProgramFolder::helpFileFor(root.filePath("build")), root.filePath("build/help/index.html"));
    QCOMPARE(ProgramFolder::helpFileFor(root.filePath("prefix/bin")),
             root.filePath("prefix/share/brvn/help/index.html"));
}

QTEST_APPLESS_MAIN(tst_programfolder)
#include "tst_programfolder.moc"
