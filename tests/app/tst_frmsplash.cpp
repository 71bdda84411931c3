/*
 * Tests the splash window, which plays a bar animation and then shows the main window with the
 * saved settings applied. Each case writes an optional BRVN.ini into the scripted services' folder
 * and then starts the splash through start(). start() takes ownership of the main window from the
 * mainWindowShown signal and waits for it. Saved placements are in twips, and the expected pixels
 * divide them by 15. For example, a left of 1500 gives 100.
 */
#include "app/frmMain.h"
#include "app/documentsession.h"
#include "support/windows.h"
#include "app/frmSplash.h"
#include "documents/settingsfile.h"
#include "editor/editortext.h"
#include "platform/qtservices.h"
#include "support/modal.h"
#include "support/scriptedservices.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

class tst_frmsplash : public QObject
{
    Q_OBJECT
private slots:
    void animationTakesFifteenTicks();
    void firstStartShowsSplashThenCentredMainWindow();
    void hiddenStartAppliesSavedSettings();
    void maximisedStartKeepsRestorePlacement();
    void placementOffEveryScreenIsCentred();
    void splashStepsAsideWhileAQuestionIsUp();

private:
    // Starts the splash and waits for the main window it shows.
    static std::unique_ptr<frmMain> start(ScriptedServices &s, bool *splashWasVisible = nullptr);
};

// Settings with a saved placement in twips.
static Settings placedAt(int left, int top, int width, int height)
{
    // Only the placement is set, so every other field keeps its default.
    Settings s;
    s.left = left;
    s.top = top;
    s.width = width;
    s.height = height;
    return s;
}

std::unique_ptr<frmMain> tst_frmsplash::start(ScriptedServices &s, bool *splashWasVisible)
{
    // The splash is never deleted here; it closes itself once the main window is up.
    auto *splash = new frmSplash(s.services());
    std::unique_ptr<frmMain> window;
    // The splash is the context object, so the connection ends when the splash is gone; reset()
    // takes ownership of the window the splash hands over.
    QObject::connect(splash, &frmSplash::mainWindowShown, splash, [&](frmMain *w) { window.reset(w); });
    splash->start();
    // This is sampled right after start(), before any event runs, so it shows whether the splash
    // appeared at all.
    if (splashWasVisible)
        *splashWasVisible = splash->isVisible();
    // This spins the event loop for up to 10 s; on timeout a null window is returned, so the
    // caller's QVERIFY(w) fails instead of hanging.
    if (!QTest::qWaitFor([&] { return window != nullptr; }, 10000))
        qWarning("the main window was not shown");
    return window;
}

void tst_frmsplash::animationTakesFifteenTicks()
{
    ScriptedServices s;
    frmSplash splash(s.services());
    // The splash lives on the stack here, so it must not delete itself when it closes.
    splash.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(splash.size(), QSize(200, 117));
    QCOMPARE(splash.Label1[0]->text(), QStringLiteral("1.05"));
    QCOMPARE(splash.Label1[0]->font().family(), QStringLiteral("ＭＳ ゴシック"));
    QCOMPARE(splash.barColor(), QColor(0x80, 0, 0));
    QCOMPARE(splash.barWidthTwips(), 105);
    int ticks = 0;
    // Ticks run by hand until the animation hands over to Timer1; the cap of 100 turns a stuck
    // animation into a failed count rather than an endless loop.
    while (!splash.Timer1->isActive() && ticks < 100) {
        splash.animationTick();
        ++ticks;
        if (ticks == 1) {
            QCOMPARE(splash.barColor(), QColor(240, 10, 0));
            // Each tick widens the bar by 200 twips, so after the first tick 105 becomes 305.
            QCOMPARE(splash.barWidthTwips(), 305);
        }
    }
    QCOMPARE(ticks, 15);
    // After 15 ticks the width is 105 + 15 × 200 = 3105.
    QCOMPARE(splash.barWidthTwips(), 3105);
    QCOMPARE(splash.barColor(), QColor(100, 122, 0));
    QVERIFY(!splash.Timer2->isActive());
}

void tst_frmsplash::firstStartShowsSplashThenCentredMainWindow()
{
    ScriptedServices s;
    bool splashVisible = false;
    auto w = start(s, &splashVisible);
    QVERIFY(w);
    QVERIFY(splashVisible);
    QVERIFY(w->isVisible());
    QVERIFY(QApplication::topLevelWidgets().size() >= 1);
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<frmSplash *>(top) || !top->isVisible());
    const QRect screen = w->screen()->geometry();
    // With no saved placement the window is centred. The expected x uses 9495 twips, which is 633
    // px, with integer division.
    QCOMPARE(w->geometry().x(), (screen.width() - 9495 / 15) / 2);
    QCOMPARE(w->geometry().y(), (screen.height() - 6975 / 15) / 2);
    QCOMPARE(w->size(), QSize(9510 / 15, 7665 / 15));
    // These are the first-start defaults: the splash option is on, there are no recent files, and
    // the recent-files separator is hidden.
    QVERIFY(action(*w, "mnuSettingSplash")->isChecked());
    QCOMPARE(w->session()->recentFiles().count(), 0);
    QVERIFY(!action(*w, "mnuFileSep2")->isVisible());
}

void tst_frmsplash::hiddenStartAppliesSavedSettings()
{
    ScriptedServices s;
    Settings saved = placedAt(1500, 1200, 10500, 9000);
    saved.fontSize = 10.5;
    saved.bold = true;
    saved.splash = false;
    // Only the first entry is used, because recentCount is 1; that makes item 1 and the separator
    // visible.
    saved.recent = {"&1 /a.exs", "&2 ", "&3 ", "&4 "};
    saved.recentCount = 1;
    writeBytes(s.path("BRVN.ini"), SettingsFile::serialize(saved));
    bool splashVisible = true;
    auto w = start(s, &splashVisible);
    QVERIFY(w);
    QVERIFY(!splashVisible);
    // 1500, 1200, 10500 and 9000 twips divided by 15.
    QCOMPARE(w->geometry(), QRect(100, 80, 700, 600));
    QCOMPARE(w->Text1->font().pointSizeF(), 10.5);
    QVERIFY(w->Text1->font().bold());
    QVERIFY(!action(*w, "mnuSettingSplash")->isChecked());
    QVERIFY(action(*w, "mnuFileRecent(1)")->isVisible());
    QVERIFY(action(*w, "mnuFileSep2")->isVisible());
}

void tst_frmsplash::maximisedStartKeepsRestorePlacement()
{
    ScriptedServices s;
    Settings saved = placedAt(1500, 1200, 10500, 9000);
    // A windowState of 2 is the value this test expects to start maximised.
    saved.windowState = 2;
    writeBytes(s.path("BRVN.ini"), SettingsFile::serialize(saved));
    auto w = start(s);
    QVERIFY(w);
    QVERIFY(w->isMaximized());
    // The restore placement survives being maximised, rather than being overwritten by the
    // maximised geometry.
    QCOMPARE(w->currentSettings().left, saved.left);
    QCOMPARE(w->currentSettings().width, saved.width);
    QCOMPARE(w->currentSettings().windowState, 2);
    w->showNormal();
    // QTRY waits, since leaving the maximised state settles through later events.
    QTRY_COMPARE(w->geometry(), QRect(100, 80, 700, 600));
}

void tst_frmsplash::placementOffEveryScreenIsCentred()
{
    ScriptedServices s;
    // 30000 twips is 2000 px, chosen to lie off every screen, so the saved spot is dropped and the
    // window is centred.
    Settings saved = placedAt(30000, 30000, 10500, 9000);
    writeBytes(s.path("BRVN.ini"), SettingsFile::serialize(saved));
    auto w = start(s);
    QVERIFY(w);
    const QRect screen = w->screen()->geometry();
    QVERIFY(screen.contains(w->geometry().topLeft()));
    QCOMPARE(w->geometry().x(), (screen.width() - 9495 / 15) / 2);
}

void tst_frmsplash::splashStepsAsideWhileAQuestionIsUp()
{
    // A real message box: the question asked for a UTF-8 file named on the
    // command line, while the main window loads.
    ScriptedServices s;
    // A real prompter puts up a real QMessageBox, so the test can see what lies under it.
    QtPrompter prompter;
    Services services = s.services();
    services.prompter = &prompter;
    const QString path = s.path(u"utf8.exs"_s);
    writeBytes(path, u"edit=topic\ntextin={\\ql 日本語}\n"_s.toUtf8());
    auto *splash = new frmSplash(services);
    QObject::connect(splash, &frmSplash::mainWindowLoaded, splash,
                     [&](frmMain *w) { w->session()->examineCommandLine({FilePath::fromName(path)}); });
    // The QPointer turns null if the splash has already deleted itself by the time the question
    // shows.
    QPointer<frmSplash> alive(splash);
    std::unique_ptr<frmMain> window;
    QObject::connect(splash, &frmSplash::mainWindowShown, splash, [&](frmMain *w) { window.reset(w); });
    bool splashUnderTheQuestion = true;
    bool ran = false;
    Modal::onNext<QMessageBox>(
        [&](QMessageBox *box) {
            // This records whether the splash was still visible when the box appeared, then
            // answers Yes.
            splashUnderTheQuestion = alive && alive->isVisible();
            box->button(QMessageBox::Yes)->click();
        },
        &ran);
    splash->start();
    QVERIFY(splash->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(window != nullptr, 10000);
    QVERIFY(ran);
    QVERIFY(!splashUnderTheQuestion);
    // The loaded text comes back with CRLF line endings and without the final newline.
    QCOMPARE(window->Text1->documentText(), u"edit=topic\r\ntextin={\\ql 日本語}"_s);
}

QTEST_MAIN(tst_frmsplash)
#include "tst_frmsplash.moc"
