/*
 * Adapts a QWindow to the WindowManager interface. The event filter installed in the constructor
 * diverts the window system's close events into closeRequested() while prevent-close is set, and
 * close() follows the same rule. Fullscreen, maximise, minimise and restore all go through
 * setState(), which asks for the new flags and then polls them with the Clock for a bounded time.
 * waitUntilReadyToShow leaves any leftover state before it applies size, position and looks.
 * m_window is a QPointer, so after destroy() deletes the window every method finds it null and
 * returns at once.
 */
#include "qtwindowmanager.h"

#include "clock.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

namespace corvalis {

QtWindowManager::QtWindowManager(QWindow* window, Clock* clock, QObject* parent)
    : WindowManager(parent), m_window(window), m_clock(clock) {
    // Without this filter the title-bar button would close the window even while prevent-close is
    // on; destroy() removes it again.
    m_window->installEventFilter(this);
}

bool QtWindowManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Close && m_preventClose) {
        // Ignoring the event and returning true keeps the window open, so the listeners of
        // closeRequested() decide what happens next.
        event->ignore();
        emit closeRequested();
        return true;
    }
    return WindowManager::eventFilter(watched, event);
}

QCoro::Task<> QtWindowManager::ensureInitialized() {
    co_return;
}

QCoro::Task<> QtWindowManager::setPreventClose(bool prevent) {
    m_preventClose = prevent;
    co_return;
}

QCoro::Task<bool> QtWindowManager::isPreventClose() {
    co_return m_preventClose;
}

QCoro::Task<> QtWindowManager::waitUntilReadyToShow(WindowOptions options) {
    if (!m_window) co_return;
    // The title bar style has no portable counterpart beyond the normal decoration.
    m_window->setFlag(Qt::FramelessWindowHint, options.titleBarStyle == TitleBarStyle::Hidden);
    // An earlier run may have left the window fullscreen, maximised or minimised.
    if (co_await isFullScreen()) co_await setFullScreen(false);
    if (co_await isMaximized()) co_await unmaximize();
    if (co_await isMinimized()) co_await restore();
    // The awaits above can resume after other events have run, so the window may have been deleted
    // in the meantime.
    if (!m_window) co_return;
    if (options.size.isValid()) m_window->resize(options.size);
    if (options.center) {
        QScreen* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->availableGeometry();
            const QSize size = options.size.isValid() ? options.size : m_window->size();
            // The explicit size is used when valid because resize() may not have been applied yet.
            // Example: available area at (0,0) of 1920x1080 with size 1280x720 gives position
            // (320,180).
            m_window->setPosition(area.x() + (area.width() - size.width()) / 2,
                                  area.y() + (area.height() - size.height()) / 2);
        }
    }
    if (options.minimumSize.isValid()) m_window->setMinimumSize(options.minimumSize);
    if (options.backgroundColor.isValid()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(m_window.data()))
            quick->setColor(options.backgroundColor);
    }
    // Only a null title is skipped, so an empty but non-null title does clear the current one.
    if (!options.title.isNull()) m_window->setTitle(options.title);
}

QCoro::Task<> QtWindowManager::show() {
    if (m_window) m_window->show();
    co_return;
}

QCoro::Task<> QtWindowManager::focus() {
    if (m_window) m_window->requestActivate();
    co_return;
}

QCoro::Task<> QtWindowManager::close() {
    // The same path as the window system's close. QWindow::close() would be re-entered by destroy() from
    // within the listeners and then do nothing, leaving a hidden window and a process that never ends.
    if (m_preventClose) {
        emit closeRequested();
        co_return;
    }
    if (m_window) m_window->close();
}

QCoro::Task<> QtWindowManager::destroy() {
    if (m_window) {
        // Prevent-close is cleared and the filter removed first; otherwise this close() would be
        // turned into closeRequested() and the window would stay.
        m_preventClose = false;
        m_window->removeEventFilter(this);
        m_window->close();
        m_window->deleteLater();
    }
    co_return;
}

QCoro::Task<bool> QtWindowManager::isFullScreen() {
    co_return m_window && (m_window->windowStates() & Qt::WindowFullScreen);
}

QCoro::Task<bool> QtWindowManager::isMaximized() {
    co_return m_window && (m_window->windowStates() & Qt::WindowMaximized);
}

QCoro::Task<bool> QtWindowManager::isMinimized() {
    co_return m_window && (m_window->windowStates() & Qt::WindowMinimized);
}

QCoro::Task<> QtWindowManager::setState(Qt::WindowStates state) {
    if (!m_window) co_return;
    m_window->setWindowStates(state);
    // The windowing system confirms asynchronously; give it a bounded moment so callers see the new state.
    for (int i = 0; i < 25 && m_window && m_window->windowStates() != state; ++i)
        co_await m_clock->delay(20);
}

QCoro::Task<> QtWindowManager::setFullScreen(bool on) {
    if (!m_window) co_return;
    Qt::WindowStates state = m_window->windowStates();
    state.setFlag(Qt::WindowFullScreen, on);
    co_await setState(state);
}

QCoro::Task<> QtWindowManager::maximize() {
    if (!m_window) co_return;
    // The minimised flag is cleared as well, so maximising a minimised window also brings it back.
    co_await setState((m_window->windowStates() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

QCoro::Task<> QtWindowManager::unmaximize() {
    if (!m_window) co_return;
    co_await setState(m_window->windowStates() & ~Qt::WindowMaximized);
}

QCoro::Task<> QtWindowManager::restore() {
    if (!m_window) co_return;
    co_await setState(m_window->windowStates() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

} // namespace corvalis
