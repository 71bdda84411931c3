#pragma once

#include <QApplication>
#include <QDialog>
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

// Queues step for the next modal dialog of type D. After the step the
// dialog is closed if the step left it open.
template <class D>
void onNext(std::function<void(D *)> step, bool *ran = nullptr)
{
    QTimer::singleShot(0, qApp, [step = std::move(step), ran] {
        D *dialog = nullptr;
        auto closeLeftovers = qScopeGuard([&dialog] {
            if (QTest::currentTestFailed())
                closeAll();
            else if (dialog && dialog->isVisible())
                dialog->close();
        });
        QTRY_VERIFY2((dialog = qobject_cast<D *>(QApplication::activeModalWidget())) != nullptr,
                     "the expected modal dialog did not open");
        if (ran)
            *ran = true;
        step(dialog);
    });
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
