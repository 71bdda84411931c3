// The main window's placements in twips: the design, the first start, the
// saved one (when it lies on a screen) and the default.
#include "mainplacement.h"

#include "widgets/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace MainPlacement {

namespace {

constexpr int DesignWidthTwips = 9495;
constexpr int DesignHeightTwips = 6975;
constexpr int FirstStartWidthTwips = 9510;
constexpr int FirstStartHeightTwips = 7650;
constexpr int DefaultWidthTwips = 9615;
constexpr int DefaultHeightTwips = 7665;

QRect screenRect(const QWidget *w)
{
    const QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

QRect designGeometry()
{
    return Twips::rect(60, 630, DesignWidthTwips, DesignHeightTwips);
}

void placeAtFirstStart(QWidget *window)
{
    const QRect screen = screenRect(window);
    const int left = (screen.width() - Twips::toPixels(DesignWidthTwips)) / 2;
    const int top = (screen.height() - Twips::toPixels(DesignHeightTwips)) / 2;
    window->setGeometry(screen.x() + left, screen.y() + top, Twips::toPixels(FirstStartWidthTwips),
                        Twips::toPixels(FirstStartHeightTwips));
}

void restore(QWidget *window, const Settings &s)
{
    bool placed = false;
    if (s.hasPlacement()) {
        const QRect r = Twips::rect(*s.left, *s.top, *s.width, *s.height);
        // A placement that lies on no screen would lose the window.
        const QRect titleStrip(r.topLeft(), QSize(r.width(), 30));
        for (const QScreen *screen : QGuiApplication::screens())
            placed = placed || screen->geometry().intersects(titleStrip);
        if (placed)
            window->setGeometry(r);
    }
    if (!placed)
        placeAtFirstStart(window);
    // A run that ended minimised starts normal: a window that starts as an
    // icon is easily taken for a program that did not start.
    if (s.windowState == 2)
        window->setWindowState(Qt::WindowMaximized);
}

void store(const QWidget *window, Settings &s)
{
    const Qt::WindowStates state = window->windowState();
    s.windowState = state & Qt::WindowMinimized ? 1 : state & Qt::WindowMaximized ? 2 : 0;
    const QRect r = s.windowState == 0 ? window->geometry() : window->normalGeometry();
    auto clampTwips = [](int pixels) { return std::clamp(Twips::fromPixels(pixels), -32768, 32767); };
    s.left = clampTwips(r.x());
    s.top = clampTwips(r.y());
    s.height = clampTwips(r.height());
    s.width = clampTwips(r.width());
}

void placeAtDefault(QWidget *window)
{
    // The author asked for the default place and size.
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        window->setWindowState(Qt::WindowNoState);
    const QRect screen = screenRect(window);
    const int left = (screen.width() - window->width()) / 2;
    const int top = (screen.height() - window->height()) / 2;
    window->setGeometry(screen.x() + left, screen.y() + top, Twips::toPixels(DefaultWidthTwips),
                        Twips::toPixels(DefaultHeightTwips));
}

}  // namespace MainPlacement
