#pragma once

#include "manualclock.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QTest>
#include <optional>

namespace corvalis::test {

// Lets queued events run and moves the manual clock in steps until the task has finished or the bound of
// manual time is spent. Returns whether it finished.
template <typename T>
bool drive(QCoro::Task<T>& task, ManualClock& clock, qint64 boundMs = 60000, int stepMs = 5) {
    for (qint64 spent = 0; spent <= boundMs; spent += stepMs) {
        QCoreApplication::processEvents();
        if (task.isReady()) return true;
        clock.advance(stepMs);
    }
    QCoreApplication::processEvents();
    return task.isReady();
}

template <typename T> QCoro::Task<> storeInto(QCoro::Task<T> task, std::optional<T>* out) {
    *out = co_await std::move(task);
}

// Drives a task (as drive()) and returns its result, or nothing when it did not finish.
template <typename T>
std::optional<T> driveResult(QCoro::Task<T> task, ManualClock& clock, qint64 boundMs = 60000) {
    std::optional<T> out;
    auto wrapper = storeInto(std::move(task), &out);
    drive(wrapper, clock, boundMs);
    return out;
}

// Waits on real time for a task (network tests).
template <typename T> bool finishes(QCoro::Task<T>& task, int timeoutMs = 10000) {
    return QTest::qWaitFor([&] { return task.isReady(); }, timeoutMs);
}

// Waits on real time for a task and returns its result.
template <typename T> std::optional<T> driveResultReal(QCoro::Task<T> task, int timeoutMs = 10000) {
    std::optional<T> out;
    auto wrapper = storeInto(std::move(task), &out);
    finishes(wrapper, timeoutMs);
    return out;
}

} // namespace corvalis::test
