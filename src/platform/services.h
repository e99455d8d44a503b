#pragma once

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QString>

namespace corvalis {

class Clock;
class Http;
class PreferencesStore;
class WindowManager;
class WakeLock;
class PlayerFactory;
class DesktopOpener;
class MediaControls;

// Where the application keeps its data and temporary files.
class Paths {
public:
    virtual ~Paths() = default;
    virtual QString applicationData() const = 0;
    virtual QString temporary() const = 0;
};

class DisplayInfo {
public:
    virtual ~DisplayInfo() = default;
    virtual QRect primaryGeometry() const = 0;
    virtual qreal devicePixelRatio() const = 0;
};

class PackageInfo {
public:
    virtual ~PackageInfo() = default;
    virtual QString version() const = 0;
    virtual QString appName() const = 0;
};

// Keeps the display from blanking while a picture plays. Counted: each acquire needs a release.
class WakeLock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void acquire() = 0;
    virtual void release() = 0;
    virtual bool isHeld() const = 0;
};

// The platform services the host registers and the application library uses. The host (or a test) owns them.
struct Platform {
    Clock* clock = nullptr;
    Http* http = nullptr;
    PreferencesStore* preferences = nullptr;
    WindowManager* window = nullptr;
    WakeLock* wakeLock = nullptr;
    Paths* paths = nullptr;
    DisplayInfo* display = nullptr;
    PackageInfo* package = nullptr;
    PlayerFactory* players = nullptr;
    DesktopOpener* opener = nullptr;
    // The desktop's media controls; null without a session bus.
    MediaControls* media = nullptr;
};

} // namespace corvalis
