/*
 * Simulated time is an elapsed-millisecond counter over a start instant. now() adds the two, and
 * nothing moves the counter except advance(). Each timer registers with its clock when created and
 * is scheduled by start(). advance() repeatedly picks the earliest due active timer up to the
 * target, moves elapsed time to that due time, reschedules or deactivates the timer and emits its
 * timeout, so a slot sees now() as of its own due time. Timers due at the same millisecond fire in
 * the order they were started or last rescheduled, by a shared sequence counter.
 */
#include "manualclock.h"

namespace corvalis {

ManualClock::ManualClock(QDateTime start, QObject* parent) : Clock(parent), m_start(std::move(start)) {}

QDateTime ManualClock::now() const {
    return m_start.addMSecs(m_elapsed);
}

// Shifts the start so now() equals the given time while elapsedMs() stays the same, leaving every
// timer's due time unaffected.
void ManualClock::setNow(const QDateTime& now) {
    m_start = now.addMSecs(-m_elapsed);
}

std::unique_ptr<Timer> ManualClock::createTimer(QObject* parent) {
    // The list holds QPointers, so a timer the caller deletes becomes null there; activeTimers and
    // advance skip null entries.
    auto timer = std::make_unique<ManualTimer>(this, parent);
    m_timers.append(timer.get());
    return timer;
}

int ManualClock::activeTimers() const {
    int n = 0;
    for (const auto& t : m_timers)
        n += (t && t->m_active) ? 1 : 0;
    return n;
}

// All timers are rescanned after each firing, because a timeout slot may start, stop or delete
// timers. Example: from elapsed 0, a repeating 100 ms timer and advance(250) fire at 100 and 200;
// the next due time, 300, is past the target, so elapsed ends at 250.
void ManualClock::advance(qint64 ms) {
    const qint64 target = m_elapsed + ms;
    for (;;) {
        ManualTimer* next = nullptr;
        for (const auto& t : std::as_const(m_timers)) {
            if (!t || !t->m_active || t->m_due > target) continue;
            if (!next || t->m_due < next->m_due ||
                (t->m_due == next->m_due && t->m_sequence < next->m_sequence))
                next = t;
        }
        if (!next) break;
        m_elapsed = std::max(m_elapsed, next->m_due);
        if (next->isSingleShot()) {
            next->m_active = false;
        } else {
            // A zero interval repeats every 1 ms, so the loop cannot fire it again at the same
            // instant without end. The fresh sequence puts it behind other timers due at the same
            // time.
            next->m_due += std::max(1, next->m_interval);
            next->m_sequence = ++m_sequence;
        }
        // Emitted after the state change, so a slot that calls start() or stop() overrides this
        // rescheduling.
        emit next->timeout();
    }
    m_elapsed = target;
    // Drops entries nulled by deleted timers.
    m_timers.removeAll(nullptr);
}

ManualTimer::ManualTimer(ManualClock* clock, QObject* parent) : Timer(parent), m_clock(clock) {}

ManualTimer::~ManualTimer() = default;

// The due time counts from the clock's current elapsed time. A negative interval is taken as 0,
// making the timer due at once: it fires on the next advance(), even advance(0).
void ManualTimer::start(int intervalMs) {
    m_interval = std::max(0, intervalMs);
    m_due = m_clock->m_elapsed + m_interval;
    m_sequence = ++m_clock->m_sequence;
    m_active = true;
}

} // namespace corvalis
