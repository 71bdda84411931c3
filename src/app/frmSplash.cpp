// The splash window: its picture and growing bar, then the main window
// loaded, set up from BRVN.ini and shown; it steps aside for questions.
#include "frmSplash.h"

#include "app/frmMain.h"
#include "brvn/version.h"
#include "platform/fontnames.h"
#include "widgets/placetwips.h"
#include "documents/settingsstore.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

// Fast enough to finish in a quarter of a second, slow enough to be seen.
constexpr int AnimationIntervalMs = 16;

// The colour goes into the palette's Window role. Auto-fill is needed so that a plain QWidget or
// QLabel actually paints it.
void setBackground(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

frmSplash::frmSplash(const Services &services, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_services(services)
{
    setObjectName(QStringLiteral("frmSplash"));
    // close() at the end of onLoad() therefore also deletes the splash.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips::toPixels(3000), Twips::toPixels(1755));
    setCursor(Qt::WaitCursor);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    placeTwips(Picture1, 0, 1500, 3000, 255);
    setBackground(Picture1, palette().color(QPalette::Button));

    Label1[2] = new QLabel(Picture1);
    Label1[2]->setObjectName(QStringLiteral("Label1(2)"));
    // The bar starts 105 twips wide, the same m_barWidth that animationTick() grows.
    placeTwips(Label1[2], 0, 0, m_barWidth, 195);
    setBackground(Label1[2], QColor(0x80, 0x00, 0x00));

    Label1[0] = new QLabel(BrvnVersion::Text, this);
    Label1[0]->setObjectName(QStringLiteral("Label1(0)"));
    QFont versionFont(FontNames::Gothic);
    versionFont.setPointSizeF(15.75);
    versionFont.setBold(true);
    Label1[0]->setFont(versionFont);
    Label1[0]->setAttribute(Qt::WA_TranslucentBackground);
    QPalette versionPalette = Label1[0]->palette();
    versionPalette.setColor(QPalette::WindowText, Qt::white);
    Label1[0]->setPalette(versionPalette);
    Label1[0]->move(Twips::toPixels(1500), Twips::toPixels(1125));
    Label1[0]->adjustSize();

    Timer2 = new QTimer(this);
    Timer2->setInterval(AnimationIntervalMs);
    connect(Timer2, &QTimer::timeout, this, &frmSplash::animationTick);
    Timer1 = new QTimer(this);
    // With a 1 ms interval, onLoad() runs from the event loop almost at once. onLoad() stops the
    // timer, so it runs only once.
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::onLoad);

    // The splash is centred on the primary screen. Without a screen it keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }

    // Only the splash setting matters now; the rest is read again when the
    // main window is loaded.
    m_showSplash = SettingsStore(m_services.dataDir).splashSetting();
}

void frmSplash::start()
{
    // When the splash is turned off, the window is never shown and loading begins directly.
    // eventFilter() then never shows it either.
    if (m_showSplash) {
        show();
        Timer2->start();
    } else {
        Timer1->start();
    }
}

QColor frmSplash::barColor() const
{
    // Reads back the colour that setBackground() last put in the bar's palette.
    return Label1[2]->palette().color(QPalette::Window);
}

// Each tick widens the bar by 200 twips, lowers red by 10 and raises green by 8. Starting from
// 105, the width passes 3000 on the 15th tick (3105), about 240 ms at 16 ms per tick. The colour
// is then (100, 122, 0).
void frmSplash::animationTick()
{
    ++m_ticks;
    m_barWidth += 200;
    if (m_red > 0)
        m_red -= 10;
    if (m_green < 255)
        m_green += 8;
    setBackground(Label1[2], QColor(m_red, m_green, m_blue));
    placeTwips(Label1[2], 0, 0, m_barWidth, 195);
    // Loading starts only once the bar has overrun the track, and the animation stops at the same
    // moment.
    if (m_barWidth > TrackWidthTwips) {
        Timer1->start();
        Timer2->stop();
    }
}

void frmSplash::onLoad()
{
    // The timer is stopped first so it cannot call onLoad() again while processEvents() runs.
    Timer1->stop();
    // The bar's final state is painted before the main window's construction keeps the event loop
    // busy.
    repaint();
    QCoreApplication::processEvents();

    // A question asked while the main window loads (recovered work, a
    // UTF-8 file, a file open elsewhere) is not to be read under the
    // splash: the splash steps aside while one is up.
    qApp->installEventFilter(this);
    // The filter is installed for the whole of the construction and the mainWindowLoaded emission,
    // then removed straight after.
    auto *window = new frmMain(m_services);
    emit mainWindowLoaded(window);
    qApp->removeEventFilter(this);
    // The full settings are read only now. When none are stored, the main window gets its
    // first-start placement.
    if (const auto settings = SettingsStore(m_services.dataDir).readSettings())
        window->applySettings(*settings);
    else
        window->applyFirstStartPlacement();

    // The splash hides before the main window appears, so it never sits on top of it. close()
    // comes last and deletes it.
    hide();
    window->show();
    emit mainWindowShown(window);
    close();
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    // Reacts only to message boxes being shown or hidden, and only when the splash is on screen at
    // all.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && qobject_cast<QMessageBox *>(watched)
        && m_showSplash) {
        if (event->type() == QEvent::Show) {
            // Counts the boxes that are up. The splash hides at the first one, and with two boxes
            // open it returns only after both have closed.
            if (m_questionsUp++ == 0)
                hide();
        } else if (m_questionsUp > 0 && --m_questionsUp == 0) {
            show();
        }
    }
    // Events are never consumed here; every box still gets its own show and hide.
    return QWidget::eventFilter(watched, event);
}

void frmSplash::paintEvent(QPaintEvent *)
{
    // The picture: 200 x 100 pixels above the progress-bar track.
    QPainter p(this);
    // The picture is drawn in fixed pixels, not twips.
    const QRect picture(0, 0, 200, 100);
    QLinearGradient sky(picture.topLeft(), picture.bottomRight());
    sky.setColorAt(0, QColor(0x1c, 0x3f, 0x6e));
    sky.setColorAt(1, QColor(0x2f, 0x86, 0x8c));
    p.fillRect(picture, sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    for (int i = 0; i < 5; ++i)
        p.drawLine(14, 56 + i * 8, 70 + (i % 2) * 16, 56 + i * 8);
    QFont title(QStringLiteral("ＭＳ Ｐゴシック"));
    title.setPixelSize(17);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(12, 8, 180, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brisvane"));
    QFont subtitle = title;
    subtitle.setPixelSize(13);
    subtitle.setBold(false);
    p.setFont(subtitle);
    p.drawText(QRect(12, 30, 180, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Shortcut Editor"));
}
