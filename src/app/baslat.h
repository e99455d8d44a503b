#pragma once

#include "services.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

class QQuickWindow;
class QQmlEngine;
class QQuickItem;

namespace corvalis {
class WindowManager;
}

#if defined(CORVALIS_APP_LIBRARY)
#define CORVALIS_APP_EXPORT Q_DECL_EXPORT
#else
#define CORVALIS_APP_EXPORT Q_DECL_IMPORT
#endif

namespace corvalis {

// Handles the close request of the main window: the exit notice, then the window goes.
class CORVALIS_APP_EXPORT _Kapanis : public QObject {
    Q_OBJECT
public:
    // Closes the window of `pencere`, which owns the handler.
    explicit _Kapanis(WindowManager* pencere);
    QCoro::Task<> onWindowClose();
    bool kapaniyor() const { return m_kapaniyor; }

private:
    WindowManager* m_pencere;
    bool m_kapaniyor = false;
};

// The back mouse button (bit 8 of the button mask) asks the screen stack to pop; every event passes on.
class CORVALIS_APP_EXPORT GeriTusuDinleyici : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The application library's entry point, run once by the host on the main thread with the main window.
// Returns when the application has been started (not when the window is shown).
CORVALIS_APP_EXPORT QCoro::Task<> baslat(const Platform& services, QQuickWindow* window);

// The root application item in the window, once running.
CORVALIS_APP_EXPORT QQuickItem* kokOge();
CORVALIS_APP_EXPORT QQmlEngine* qmlMotoru();

} // namespace corvalis
