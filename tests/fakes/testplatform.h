#pragma once

#include "fakewindowmanager.h"
#include "manualclock.h"
#include "memorypreferences.h"
#include "services.h"

#include <memory>

namespace corvalis {

class FakeWakeLock : public WakeLock {
    Q_OBJECT
public:
    using WakeLock::WakeLock;
    void acquire() override { ++count; }
    void release() override { count = std::max(0, count - 1); }
    bool isHeld() const override { return count > 0; }
    int count = 0;
};

class FixedPaths : public Paths {
public:
    explicit FixedPaths(QString root) : m_root(std::move(root)) {}
    QString applicationData() const override { return m_root + QStringLiteral("/data"); }
    QString temporary() const override { return m_root + QStringLiteral("/tmp"); }

private:
    QString m_root;
};

// The fakes every app test starts from, lent to the app library as its platform. Optional services (http,
// players) stay null unless a test sets them.
struct TestPlatform {
    TestPlatform();
    ~TestPlatform();

    ManualClock clock;
    MemoryPreferences preferences;
    FakeWindowManager window{&clock};
    FakeWakeLock wakeLock;
    std::unique_ptr<Paths> paths;
    std::unique_ptr<PackageInfo> package;
    std::unique_ptr<DisplayInfo> display;
    Platform services;

    // Re-lends the services (after a test changed one of the pointers).
    void install();
};

} // namespace corvalis
