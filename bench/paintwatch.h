#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QWidget>

// Counts paint events on a widget (an editor's viewport, a list) and ends a
// wait once one is seen: the wait's loop returns only after that paint has
// been handled, so the time up to it includes the painting.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }

    int count = 0;

    // Runs the event loop until the widget has painted once more.
    bool waitForPaint(int timeoutMs)
    {
        const int before = count;
        QCoreApplication::processEvents();
        if (count > before)
            return true;
        QEventLoop loop;
        m_loop = &loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        m_loop = nullptr;
        return count > before;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            if (m_loop)
                m_loop->quit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop *m_loop = nullptr;
};
