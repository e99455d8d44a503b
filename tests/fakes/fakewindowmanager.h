#pragma once

#include "windowmanager.h"

#include <QStringList>

namespace corvalis {

class Clock;

// A window manager that records every call. State changes apply after `lagMs` of the given clock (0: at
// once), and `neverReportsMaximized` makes maximise a no-op, as a misbehaving platform would.
class FakeWindowManager : public WindowManager {
    Q_OBJECT
public:
    explicit FakeWindowManager(Clock* clock, QObject* parent = nullptr);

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

    // Simulates the title-bar close button.
    void userClose();

    QStringList calls;
    bool fullScreen = false;
    bool maximized = false;
    bool minimized = false;
    bool preventClose = false;
    bool visible = false;
    bool destroyed = false;
    bool initialized = false;
    QSize size;
    QSize minimumSize;
    QString title;
    bool neverReportsMaximized = false;
    int lagMs = 0;
    WindowOptions lastOptions;

private:
    QCoro::Task<> lag();
    Clock* m_clock;
};

} // namespace corvalis
