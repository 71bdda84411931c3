#include "documents/commandline.h"
#include "documents/messages.h"
#include "documents/newshortcut.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_commandline : public QObject
{
    Q_OBJECT
private slots:
    void pieces_data();
    void pieces();
    void extensionTest_data();
    void extensionTest();
    void wizardText_data();
    void wizardText();
};

void tst_commandline::pieces_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("no argument: no piece") << QStringList{} << QStringList{};
    QTest::newRow("one empty argument: no piece") << QStringList{u""_s} << QStringList{};
    QTest::newRow("one path") << QStringList{u"a.exs"_s} << QStringList{u"a.exs"_s};
    QTest::newRow("two paths around a lone slash")
        << QStringList{u"a.exs"_s, u"/"_s, u"b.exs"_s} << QStringList{u"a.exs"_s, u"b.exs"_s};
    QTest::newRow("separator in one argument")
        << QStringList{u"a.exs / b.exs"_s} << QStringList{u"a.exs"_s, u"b.exs"_s};
    QTest::newRow("trailing separator: an empty piece")
        << QStringList{u"a.exs"_s, u"/"_s, u""_s} << QStringList{u"a.exs"_s, u""_s};
    QTest::newRow("path with spaces stays whole")
        << QStringList{u"/home/me/my doc.exs"_s} << QStringList{u"/home/me/my doc.exs"_s};
    QTest::newRow("two spaced paths")
        << QStringList{u"/x/a b.exs"_s, u"/"_s, u"/y/c  d.exs"_s}
        << QStringList{u"/x/a b.exs"_s, u"/y/c  d.exs"_s};
    QTest::newRow("absolute paths are not cut at their slashes")
        << QStringList{u"/tmp/a.exs"_s, u"/tmp/b.exs"_s} << QStringList{u"/tmp/a.exs /tmp/b.exs"_s};
    QTest::newRow("no trimming, quotes kept")
        << QStringList{u" \"a.exs\""_s, u"/"_s, u" b.exs "_s}
        << QStringList{u" \"a.exs\""_s, u" b.exs "_s};
    QTest::newRow("slash without both spaces is part of a path")
        << QStringList{u"a.exs/"_s, u"/b.exs"_s} << QStringList{u"a.exs/ /b.exs"_s};
}

void tst_commandline::pieces()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, pieces);
    QCOMPARE(CommandLine::split(CommandLine::join(arguments)), pieces);
}

void tst_commandline::extensionTest_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("warning");
    QTest::newRow("a.exs") << u"a.exs"_s << true << QString();
    QTest::newRow("no dot: aexs passes") << u"aexs"_s << true << QString();
    QTest::newRow("capitals fail") << u"A.EXS"_s << false << u"\"EXS\" この拡張子は登録できません。"_s;
    QTest::newRow("txt") << u"memo.txt"_s << false << u"\"txt\" この拡張子は登録できません。"_s;
    QTest::newRow("shorter than three: tested whole") << u"ex"_s << false << u"\"ex\" この拡張子は登録できません。"_s;
    QTest::newRow("empty piece") << u""_s << false << u"\"\" この拡張子は登録できません。"_s;
    QTest::newRow("spaces in the path") << u"/home/me/my doc.exs"_s << true << QString();
    QTest::newRow("trailing space fails") << u"a.exs "_s << false << u"\"xs \" この拡張子は登録できません。"_s;
    QTest::newRow("quoted path fails") << u"\"a.exs\""_s << false << u"\"xs\"\" この拡張子は登録できません。"_s;
}

void tst_commandline::extensionTest()
{
    QFETCH(QString, path);
    QFETCH(bool, passes);
    QFETCH(QString, warning);
    QCOMPARE(CommandLine::hasShortcutExtension(path), passes);
    if (!passes)
        QCOMPARE(Messages::extensionWarning(path), warning);
}

void tst_commandline::wizardText_data()
{
    using Targets = std::array<bool, 5>;
    QTest::addColumn<QString>("author");
    QTest::addColumn<Targets>("targets");
    QTest::addColumn<bool>("command");
    QTest::addColumn<QString>("text");
    const QString author = u"'作成者：Brisvaneユーザー"_s;
    QTest::newRow("page 0 only: the author line")
        << NewShortcut::DefaultAuthor << Targets{} << false << author;
    QTest::newRow("title and topic")
        << NewShortcut::DefaultAuthor << Targets{true, true, false, false, false} << false
        << author + u"\r\nedit=title\r\nedit=topic"_s;
    QTest::newRow("all five in their order")
        << NewShortcut::DefaultAuthor << Targets{true, true, true, true, true} << false
        << author + u"\r\nedit=title\r\nedit=topic\r\nedit=keyword\r\nedit=akeyword\r\nedit=bkeyword"_s;
    QTest::newRow("keyword and bkeyword keep their order")
        << NewShortcut::DefaultAuthor << Targets{false, false, true, false, true} << false
        << author + u"\r\nedit=keyword\r\nedit=bkeyword"_s;
    QTest::newRow("command shortcut")
        << NewShortcut::DefaultAuthor << Targets{} << true
        << author + u"\r\nedit=command\r\nshell(\"\",\"\")"_s;
    QTest::newRow("cleared author box: nothing after the colon")
        << QString() << Targets{} << false << u"'作成者："_s;
    QTest::newRow("author as typed, no escaping")
        << u"{山田} \\b"_s << Targets{false, true, false, false, false} << false
        << u"'作成者：{山田} \\b\r\nedit=topic"_s;
}

void tst_commandline::wizardText()
{
    using Targets = std::array<bool, 5>;
    QFETCH(QString, author);
    QFETCH(Targets, targets);
    QFETCH(bool, command);
    QFETCH(QString, text);
    QCOMPARE(NewShortcut::text({author, targets, command}), text);
}

QTEST_APPLESS_MAIN(tst_commandline)
#include "tst_commandline.moc"
