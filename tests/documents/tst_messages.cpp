// Paths and lists in the program's messages: short enough for a message box
// on the screen, whatever the author named.
#include "documents/messages.h"
#include "platform/qtservices.h"
#include "support/modal.h"

#include <QMessageBox>
#include <QTest>

using namespace Qt::StringLiterals;

// Qt Test runs each private slot as a test; a slot ending in _data fills the rows that its partner
// slot reads with QFETCH, once per row.
class tst_messages : public QObject
{
    Q_OBJECT
private slots:
    void shortPaths_data();
    void shortPaths();
    void lists_data();
    void lists();
    void boxesFitTheScreen_data();
    void boxesFitTheScreen();
};

namespace {

// What the command line makes of a thousand files named without " / ":
// one path, the names joined with spaces.
QString thousandFilesJoined()
{
    // Padded to four digits, the names run file0001 to file1000 and each path is 40 characters, so
    // the joined text is 40,999 characters.
    QStringList names;
    for (int i = 1; i <= 1000; ++i)
        names << u"/home/yamada/help/shortcuts/file%1.exs"_s.arg(i, 4, 10, QLatin1Char('0'));
    return names.join(u' ');
}

}  // namespace

void tst_messages::shortPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short path unchanged") << u"/home/me/a.exs"_s << 80 << u"/home/me/a.exs"_s;
    QTest::newRow("exactly the limit unchanged") << QString(80, u'a') << 80 << QString(80, u'a');
    // 31 characters at 20 columns: the kept start "/01234" is 6 characters and the kept end
    // "789/name.exs" is 12, so the file name survives whole.
    QTest::newRow("one over: cut in the middle, the end longer")
        << u"/0123456789/0123456789/name.exs"_s << 20 << u"/01234…789/name.exs"_s;
    // These characters count two columns each, so the same 20 columns keep fewer of them.
    QTest::newRow("full-width characters take two columns")
        << u"/見出し/見出し/見出し/操作の手順.exs"_s << 20 << u"/見出…作の手順.exs"_s;
    // Each emoji is a surrogate pair; the cut keeps or drops a pair whole.
    QTest::newRow("a character outside the BMP is never split")
        << u"/😀😀😀😀😀😀😀😀😀😀😀😀.exs"_s << 12 << u"/😀…😀.exs"_s;
}

void tst_messages::shortPaths()
{
    QFETCH(QString, path);
    QFETCH(int, columns);
    QFETCH(QString, shown);
    QCOMPARE(Messages::shortPath(path, columns), shown);
}

void tst_messages::lists_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown");
    // Past ten entries only the first ten appear, one per line after a mark and joined by CRLF,
    // and a last line counts the rest: 990 for a thousand.
    QTest::newRow("one") << 1 << u"・f1"_s;
    QTest::newRow("ten: all of them")
        << 10 << u"・f1\r\n・f2\r\n・f3\r\n・f4\r\n・f5\r\n・f6\r\n・f7\r\n・f8\r\n・f9\r\n・f10"_s;
    QTest::newRow("eleven: ten and one more")
        << 11 << u"・f1\r\n・f2\r\n・f3\r\n・f4\r\n・f5\r\n・f6\r\n・f7\r\n・f8\r\n・f9\r\n・f10\r\nほか1件"_s;
    QTest::newRow("a thousand")
        << 1000 << u"・f1\r\n・f2\r\n・f3\r\n・f4\r\n・f5\r\n・f6\r\n・f7\r\n・f8\r\n・f9\r\n・f10\r\nほか990件"_s;
}

void tst_messages::lists()
{
    QFETCH(int, count);
    QFETCH(QString, shown);
    QStringList entries;
    for (int i = 1; i <= count; ++i)
        entries << u"f%1"_s.arg(i);
    QCOMPARE(Messages::listed(entries), shown);
    // The question is a fixed sentence, an empty line, then the same list.
    QCOMPARE(Messages::recoveryQuestion(entries),
             u"前回、保存されずに終了した編集内容があります。復元しますか？\r\n\r\n"_s + shown);
}

void tst_messages::boxesFitTheScreen_data()
{
    QTest::addColumn<QString>("text");
    // Every row is a finished message built from input far larger than any screen: long paths, a
    // thousand joined names, a thousand journal lines.
    const QString reason = u"ファイルまたはフォルダーが見つかりません。"_s;
    QTest::newRow("a 4,200-character path") << Messages::openFailed(u"/"_s + QString(4200, u'x') + u".exs"_s, reason);
    QTest::newRow("a thousand files joined") << Messages::openFailed(thousandFilesJoined(), reason);
    QTest::newRow("a long Japanese path")
        << Messages::saveFailed(u"/home/山田/"_s + QString(300, QChar(0x898B)) + u".exs"_s, reason);
    QTest::newRow("changed by another program")
        << Messages::overwriteChangedQuestion(u"/"_s + QString(4200, u'x'));
    QStringList journals;
    for (int i = 0; i < 1000; ++i)
        journals << u"file%1.exs（2026/12/13 07:00）"_s.arg(i);
    QTest::newRow("a thousand journals") << Messages::recoveryQuestion(journals);
}

void tst_messages::boxesFitTheScreen()
{
    QFETCH(QString, text);
    QtPrompter prompter;
    bool shown = false;
    QSize size;
    // A default QSize is -1 x -1 and would pass the size check, so shown must be verified first.
    Modal::onNext<QMessageBox>([&](QMessageBox *box) { size = box->frameGeometry().size(); }, &shown);
    prompter.message(text, Messages::ErrorTitle, Prompter::Icon::Critical, Prompter::Buttons::Ok);
    QVERIFY(shown);
    // The smallest screen the program is made for.
    QVERIFY2(size.width() <= 1280 && size.height() <= 1024,
             qPrintable(u"%1 x %2"_s.arg(size.width()).arg(size.height())));
}

QTEST_MAIN(tst_messages)
#include "tst_messages.moc"
