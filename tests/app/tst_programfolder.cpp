#include "app/programfolder.h"

#include <QTemporaryDir>
#include <QTest>

class tst_programfolder : public QObject
{
    Q_OBJECT
private slots:
    void decidesWhereFilesLive_data();
    void decidesWhereFilesLive();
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
}

void tst_programfolder::decidesWhereFilesLive()
{
    QFETCH(QString, exeDir);
    QFETCH(bool, beside);
    QCOMPARE(ProgramFolder::keepsFilesBeside(exeDir), beside);
}

QTEST_APPLESS_MAIN(tst_programfolder)
#include "tst_programfolder.moc"
