// The program's message boxes keep each line of their text on one line
// wherever the screen has room for it; Japanese sentences have no spaces,
// so a wrapped one breaks inside a word.
#include "platform/japanese.h"
#include "platform/qtservices.h"
#include "support/modal.h"

#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

class tst_messageboxes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void linesStayWhole_data();
    void linesStayWhole();
};

void tst_messageboxes::initTestCase()
{
    installFontSubstitutions();
    applyJapaneseUiFont();
}

void tst_messageboxes::linesStayWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::newRow("insertion-place information")
        << QStringLiteral("edit関数を挿入したい部分をクリックし、関数メニューの中の「ＯＫ」をクリックして下さい。\r\n"
                          "やめたいときは関数メニューの中の「キャンセル」をクリックして下さい。")
        << true;
    QTest::newRow("a line wider than the screen wraps inside it") << QString(200, QChar(0x3042)) << false;
}

void tst_messageboxes::linesStayWhole()
{
    QFETCH(QString, text);
    QFETCH(bool, fits);
    QtPrompter prompter;
    bool ran = false;
    Modal::onNext<QMessageBox>(
        [&](QMessageBox *box) {
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            // As tall as the text unwrapped: no line was broken.
            QCOMPARE(label->heightForWidth(label->width()) == label->heightForWidth(QWIDGETSIZE_MAX), fits);
            QVERIFY(box->screen()->availableGeometry().contains(box->frameGeometry()));
        },
        &ran);
    prompter.message(text, QStringLiteral("挿入場所 - 情報"), Prompter::Icon::Information, Prompter::Buttons::Ok);
    QVERIFY(ran);
}

QTEST_MAIN(tst_messageboxes)
#include "tst_messageboxes.moc"
