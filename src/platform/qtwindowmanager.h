#pragma once

#include "windowmanager.h"

#include <QPointer>
#include <QWindow>

namespace corvalis {

class Clock;

// WindowManager over a QWindow. State changes are requested from the windowing system and polled until they
// show (bounded), since X11 and Wayland apply them asynchronously.
class QtWindowManager : public WindowManager {
    Q_OBJECT
public:
    QtWindowManager(QWindow* window, Clock* clock, QObject* parent = nullptr);

    QCoro::Task<> ensureInitialized() override;
    QCoro::Task<> setPreventClose(bool prevent) override;
    QCoro::Task<bool> isPreventClose() override;
    QCoro::Task<> waitUntilReadyToShow(WindowOptions options) override;
    QCoro::Task<> show() override;
    QCoro::Task<> focus() override;
    QCoro::Task<> close() override;
    QCoro::Task<> destroy() override;
    QCoro::Task<bool> isFullScreen() override;
    QCoro::Task<> setFullScreen(bool on) override;
    QCoro::Task<bool> isMaximized() override;
    QCoro::Task<> maximize() override;
    QCoro::Task<> unmaximize() override;
    QCoro::Task<bool> isMinimized() override;
    QCoro::Task<> restore() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> setState(Qt::WindowStates state);

    QPointer<QWindow> m_window;
    Clock* m_clock;
    bool m_preventClose = false;
};

} // namespace corvalis
