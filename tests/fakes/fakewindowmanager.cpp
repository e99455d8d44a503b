/*
 * Records each window call by name in `calls` and keeps the window's state in public fields that
 * tests read and set directly. The full-screen, maximise, unmaximise and restore setters record
 * their call at once but change state only after lag(), so with a nonzero lagMs the query methods
 * keep the old answer until the clock has moved that far. waitUntilReadyToShow logs a fixed
 * sequence of names, clearing full-screen, maximised and minimised state before taking the
 * options' size, minimum size and title. close() goes through userClose(), so a programmatic close
 * and the title-bar button take one path.
 */
#include "fakewindowmanager.h"

#include "clock.h"

namespace corvalis {

// The clock is used only by lag(); it is not deleted here, so it must outlive this object.
FakeWindowManager::FakeWindowManager(Clock* clock, QObject* parent) : WindowManager(parent), m_clock(clock) {}

// With zero or negative lagMs this returns without awaiting the clock at all.
QCoro::Task<> FakeWindowManager::lag() {
    if (lagMs > 0) co_await m_clock->delay(lagMs);
}

QCoro::Task<> FakeWindowManager::ensureInitialized() {
    calls << QStringLiteral("ensureInitialized");
    initialized = true;
    co_return;
}

QCoro::Task<> FakeWindowManager::setPreventClose(bool prevent) {
    calls << QStringLiteral("setPreventClose(%1)").arg(prevent);
    preventClose = prevent;
    co_return;
}

QCoro::Task<bool> FakeWindowManager::isPreventClose() {
    co_return preventClose;
}

// Tests can compare the whole sequence. Entries for state resets appear only when that state was
// set: starting maximised, calls gains waitUntilReadyToShow, titleBarStyle, unmaximize, size and
// so on.
QCoro::Task<> FakeWindowManager::waitUntilReadyToShow(WindowOptions options) {
    calls << QStringLiteral("waitUntilReadyToShow");
    lastOptions = options;
    calls << QStringLiteral("titleBarStyle");
    if (fullScreen) {
        calls << QStringLiteral("leaveFullScreen");
        fullScreen = false;
    }
    if (maximized) {
        calls << QStringLiteral("unmaximize");
        maximized = false;
    }
    if (minimized) {
        calls << QStringLiteral("restore");
        minimized = false;
    }
    size = options.size;
    calls << QStringLiteral("size");
    // Only the name is logged; no position is kept.
    if (options.center) calls << QStringLiteral("center");
    minimumSize = options.minimumSize;
    calls << QStringLiteral("minimumSize") << QStringLiteral("background");
    title = options.title;
    calls << QStringLiteral("title");
    co_return;
}

QCoro::Task<> FakeWindowManager::show() {
    calls << QStringLiteral("show");
    visible = true;
    co_return;
}

QCoro::Task<> FakeWindowManager::focus() {
    calls << QStringLiteral("focus");
    co_return;
}

QCoro::Task<> FakeWindowManager::close() {
    calls << QStringLiteral("close");
    userClose();
    co_return;
}

// With preventClose on, the window stays visible and only closeRequested is emitted, leaving the
// decision to the listener. Otherwise the window just hides and is not marked destroyed.
void FakeWindowManager::userClose() {
    if (preventClose)
        emit closeRequested();
    else
        visible = false;
}

// Unlike close(), this ignores preventClose and always hides the window.
QCoro::Task<> FakeWindowManager::destroy() {
    calls << QStringLiteral("destroy");
    destroyed = true;
    visible = false;
    co_return;
}

QCoro::Task<bool> FakeWindowManager::isFullScreen() {
    co_return fullScreen;
}

QCoro::Task<> FakeWindowManager::setFullScreen(bool on) {
    calls << QStringLiteral("setFullScreen(%1)").arg(on);
    co_await lag();
    fullScreen = on;
}

QCoro::Task<bool> FakeWindowManager::isMaximized() {
    co_return maximized;
}

QCoro::Task<> FakeWindowManager::maximize() {
    calls << QStringLiteral("maximize");
    co_await lag();
    // With neverReportsMaximized the call is still logged and still waits, but maximized keeps its
    // previous value.
    if (!neverReportsMaximized) maximized = true;
}

QCoro::Task<> FakeWindowManager::unmaximize() {
    calls << QStringLiteral("unmaximize");
    co_await lag();
    maximized = false;
}

QCoro::Task<bool> FakeWindowManager::isMinimized() {
    co_return minimized;
}

QCoro::Task<> FakeWindowManager::restore() {
    calls << QStringLiteral("restore");
    co_await lag();
    // Both flags are cleared, so after restore isMinimized and isMaximized both answer false.
    minimized = false;
    maximized = false;
}

} // namespace corvalis
