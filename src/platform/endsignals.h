#pragma once

#include <QObject>

// SIGTERM and SIGHUP (a desktop logging out, a closed terminal) as a Qt
// signal on the GUI thread, so the program can end in order: the handler
// only writes a byte to a socket that the event loop watches.

class QSocketNotifier;

class EndSignals : public QObject
{
    Q_OBJECT
public:
    explicit EndSignals(QObject *parent = nullptr);
    ~EndSignals() override;

signals:
    void endRequested();

private:
    QSocketNotifier *m_notifier = nullptr;
};
