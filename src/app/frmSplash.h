#pragma once

#include "platform/services.h"

#include <QWidget>
#include <array>
#include <optional>

// The first window: a picture with the version and a short progress bar.
// It owns the start-up: it loads the main window, applies the saved
// settings to it, removes itself and shows the main window.

class QLabel;
class QTimer;
class frmMain;

class frmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplash(const Services &services, QWidget *parent = nullptr);

    // Shows the splash with its animation, or starts loading at once when
    // the settings say so.
    void start();

    // One step of the animation (Timer2's tick).
    void animationTick();

    int barWidthTwips() const { return m_barWidth; }
    QColor barColor() const;
    int ticks() const { return m_ticks; }

    static constexpr int TrackWidthTwips = 3000;

signals:
    // The main window exists, before any setting is applied to it: the
    // moment for the start-up's files. A question asked meanwhile is not
    // hidden under the splash.
    void mainWindowLoaded(frmMain *window);
    // The main window is placed and visible; the splash is going away.
    void mainWindowShown(frmMain *window);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onLoad();

    Services m_services;
    int m_red = 250;
    int m_green = 2;
    int m_blue = 0;
    int m_barWidth = 105;
    int m_ticks = 0;
    bool m_showSplash = true;
    int m_questionsUp = 0;  // message boxes shown during the loading step

public:
    std::array<QLabel *, 3> Label1{};  // Label1(0) the version, Label1(2) the bar
    QWidget *Picture1 = nullptr;
    QTimer *Timer1 = nullptr;  // the loading step
    QTimer *Timer2 = nullptr;  // the animation
};
