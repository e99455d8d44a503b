#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <memory>

namespace corvalis {

// A timer driven by a Clock. Single-shot or periodic; emits timeout() on the UI thread.
class Timer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    void setSingleShot(bool single) { m_singleShot = single; }
    bool isSingleShot() const { return m_singleShot; }
signals:
    void timeout();

protected:
    bool m_singleShot = true;
};

// Every "now", timer and delay of the application goes through a Clock, so tests can drive time.
class Clock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Wall-clock time (local time zone).
    virtual QDateTime now() const = 0;
    // Milliseconds since the Unix epoch.
    qint64 nowMs() const { return now().toMSecsSinceEpoch(); }
    // A monotonic millisecond counter for measuring intervals.
    virtual qint64 elapsedMs() const = 0;
    virtual std::unique_ptr<Timer> createTimer(QObject* parent = nullptr) = 0;

    // One-shot call of fn after ms unless context is gone by then. Returns the timer, owned by the clock's
    // bookkeeping: stop() it to cancel.
    QPointer<Timer> singleShot(int ms, QObject* context, std::function<void()> fn);

    // Awaitable delay.
    QCoro::Task<> delay(int ms);
};

class SystemClock : public Clock {
    Q_OBJECT
public:
    explicit SystemClock(QObject* parent = nullptr);
    QDateTime now() const override;
    qint64 elapsedMs() const override;
    std::unique_ptr<Timer> createTimer(QObject* parent = nullptr) override;

private:
    qint64 m_origin;
};

} // namespace corvalis
