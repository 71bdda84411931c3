#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <functional>

// Runs test steps inside modal dialogs. The steps are queued before the
// dialog opens and run once it is the active modal window. When a check in
// a step fails, every open modal dialog is closed, so the test fails at once
// instead of waiting inside the dialog's loop for the time-out.
namespace Modal {

void closeAll();

// Queues step for the next modal dialog of type D (and of that objectName,
// when one is given), waiting for it without blocking: a dialog that opens
// only after another has closed is found too. After the step the dialog is
// closed if the step left it open.
template <class D>
void onNext(std::function<void(D *)> step, bool *ran = nullptr, const QString &objectName = {})
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(10);
    auto *deadline = new QElapsedTimer;
    deadline->start();
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, deadline, step = std::move(step), ran, objectName] {
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        const bool found = dialog && dialog->isVisible() && (objectName.isEmpty() || dialog->objectName() == objectName);
        if (!found && deadline->elapsed() < 5000)
            return;
        poll->stop();
        poll->deleteLater();
        delete deadline;
        auto closeLeftovers = qScopeGuard([dialog] {
            if (QTest::currentTestFailed())
                closeAll();
            else if (dialog && dialog->isVisible())
                dialog->close();
        });
        QVERIFY2(found, "the expected modal dialog did not open");
        if (ran)
            *ran = true;
        step(dialog);
    });
    poll->start();
}

// Calls open, which shows a modal D and returns once it has closed, with
// step run inside it. Returns whether the step ran.
template <class D>
bool run(const std::function<void()> &open, std::function<void(D *)> step)
{
    bool ran = false;
    onNext<D>(std::move(step), &ran);
    open();
    return ran;
}

}  // namespace Modal
