/*
 * Checks that SystemReason::text gives Japanese reasons for C errno values. Each data row pairs an
 * errno with a phrase its text must contain, and every reason must also be free of ASCII letters.
 * An errno without a Japanese reason must still show its number.
 */
#include "platform/systemreason.h"

#include <QTest>

#include <cerrno>

class tst_systemreason : public QObject
{
    Q_OBJECT
private slots:
    void reasonsAreJapanese_data();
    void reasonsAreJapanese();
    void unknownErrorKeepsItsNumber();
};

void tst_systemreason::reasonsAreJapanese_data()
{
    QTest::addColumn<int>("errnum");
    QTest::addColumn<QString>("words");
    QTest::newRow("full disk") << ENOSPC << QStringLiteral("空き領域");
    QTest::newRow("quota") << EDQUOT << QStringLiteral("クォータ");
    QTest::newRow("no permission") << EACCES << QStringLiteral("アクセスが拒否");
    QTest::newRow("not permitted") << EPERM << QStringLiteral("アクセスが拒否");
    QTest::newRow("read-only drive") << EROFS << QStringLiteral("読み取り専用");
    QTest::newRow("missing") << ENOENT << QStringLiteral("見つかりません");
    QTest::newRow("a folder") << EISDIR << QStringLiteral("フォルダーです");
    QTest::newRow("name too long") << ENAMETOOLONG << QStringLiteral("長すぎます");
    QTest::newRow("drive error") << EIO << QStringLiteral("エラーが発生");
    QTest::newRow("memory") << ENOMEM << QStringLiteral("メモリ");
}

void tst_systemreason::reasonsAreJapanese()
{
    QFETCH(int, errnum);
    QFETCH(QString, words);
    const QString reason = SystemReason::text(errnum);
    // QVERIFY2 prints the reason on failure, so a wrong or English text appears in the log. The
    // letter check below lets digits and punctuation pass and fails only on ASCII letters.
    QVERIFY2(reason.contains(words), qPrintable(reason));
    // No English from the C library slips through.
    for (const QChar c : reason)
        QVERIFY2(!c.isLetter() || c.unicode() > 0x7F, qPrintable(reason));
}

void tst_systemreason::unknownErrorKeepsItsNumber()
{
    // EXFULL has no row above, so its reason must carry the number itself and stay distinguishable
    // from other unmapped errors.
    QVERIFY(SystemReason::text(EXFULL).contains(QString::number(EXFULL)));
}

QTEST_APPLESS_MAIN(tst_systemreason)
#include "tst_systemreason.moc"
