#pragma once

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QSize>
#include <QString>

namespace corvalis {

enum class TitleBarStyle { Normal, Hidden };

struct WindowOptions {
    QSize size;
    bool center = false;
    QSize minimumSize;
    QColor backgroundColor;
    QString title;
    TitleBarStyle titleBarStyle = TitleBarStyle::Normal;
};

// The main window as the application sees it. Every operation is asynchronous: a platform may apply a change
// later than asked, so callers that need a state poll it.
class WindowManager : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QCoro::Task<> ensureInitialized() = 0;
    // While prevent-close is on, a close request of the window does not close it; closeRequested() is
    // emitted.
    virtual QCoro::Task<> setPreventClose(bool prevent) = 0;
    virtual QCoro::Task<bool> isPreventClose() = 0;
    // Runs when the window is ready to be shown: applies the options in their fixed order (title bar style,
    // leave fullscreen, restore from maximised, restore from minimised, size, centre, minimum size,
    // background, title), then calls ready.
    virtual QCoro::Task<> waitUntilReadyToShow(WindowOptions options) = 0;
    virtual QCoro::Task<> show() = 0;
    virtual QCoro::Task<> focus() = 0;
    // Asks the window to close, as the title-bar button does.
    virtual QCoro::Task<> close() = 0;
    virtual QCoro::Task<> destroy() = 0;

    virtual QCoro::Task<bool> isFullScreen() = 0;
    virtual QCoro::Task<> setFullScreen(bool on) = 0;
    virtual QCoro::Task<bool> isMaximized() = 0;
    virtual QCoro::Task<> maximize() = 0;
    virtual QCoro::Task<> unmaximize() = 0;
    virtual QCoro::Task<bool> isMinimized() = 0;
    virtual QCoro::Task<> restore() = 0;

signals:
    void closeRequested();
};

} // namespace corvalis
