#pragma once

#include <QObject>
#include <coroutine>

namespace corvalis {

// co_await untilSignal(obj, &Obj::signal): resumes directly inside the emission (QCoro's own signal awaiter
// resumes through a queued call, which outlives the emitter when the coroutine deletes it, and needs an event
// loop pass in tests). Also resumes, with false, if the object is destroyed first.
template <typename Obj, typename Signal> class SignalAwaiter {
public:
    SignalAwaiter(Obj* obj, Signal signal) : m_obj(obj), m_signal(signal) {}
    // Moved only before it is awaited (GCC materialises the awaiter through a move).
    SignalAwaiter(SignalAwaiter&& other) noexcept : m_obj(other.m_obj), m_signal(other.m_signal) {}
    SignalAwaiter& operator=(SignalAwaiter&&) = delete;
    ~SignalAwaiter() { disconnect(); }

    bool await_ready() const noexcept { return m_obj == nullptr; }
    void await_suspend(std::coroutine_handle<> handle) {
        m_handle = handle;
        m_fired = QObject::connect(
            m_obj, m_signal, m_obj, [this](auto&&...) { resume(true); }, Qt::DirectConnection);
        m_gone = QObject::connect(m_obj, &QObject::destroyed, [this] { resume(false); });
    }
    bool await_resume() const noexcept { return m_result; }

private:
    void disconnect() {
        QObject::disconnect(m_fired);
        QObject::disconnect(m_gone);
    }
    void resume(bool result) {
        disconnect();
        m_result = result;
        m_handle.resume();
    }

    Obj* m_obj;
    Signal m_signal;
    std::coroutine_handle<> m_handle;
    QMetaObject::Connection m_fired;
    QMetaObject::Connection m_gone;
    bool m_result = false;
};

template <typename Obj, typename Signal> SignalAwaiter<Obj, Signal> untilSignal(Obj* obj, Signal signal) {
    return SignalAwaiter<Obj, Signal>(obj, signal);
}

} // namespace corvalis
