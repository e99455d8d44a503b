#pragma once

#include "fakewindowmanager.h"
#include "kurulum.h"
#include "manualclock.h"
#include "memorypreferences.h"
#include "opener.h"
#include "services.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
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

// The desktop's opener: records what it was handed (and the SHA-256 of the file at that moment) and answers
// with the exit status a test chose.
class FakeOpener : public DesktopOpener {
    Q_OBJECT
public:
    using DesktopOpener::DesktopOpener;
    QCoro::Task<OpenResult> open(QString path) override {
        opened.append(path);
        QFile file(path);
        openedDigests.append(
            file.open(QIODevice::ReadOnly)
                ? QString::fromLatin1(
                      QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex())
                : QString());
        OpenResult result;
        result.started = true;
        result.exitCode = exitCode;
        if (exitCode != 0) result.errorText = QStringLiteral("fake-open %1").arg(exitCode);
        co_return result;
    }
    QStringList opened;
    QStringList openedDigests;
    int exitCode = 0;
};

class FixedPaths : public Paths {
public:
    explicit FixedPaths(QString root) : m_root(std::move(root)) {}
    QString applicationData() const override { return m_root + QStringLiteral("/data"); }
    QString temporary() const override { return m_root + QStringLiteral("/tmp"); }

private:
    QString m_root;
};

// The fakes every app test starts from, and the application's services (X::ornek()) built over them, as the
// start-up builds them over the real ones. Optional services (http, players) stay null unless a test sets
// them; services read the pointers when they use them.
struct TestPlatform {
    TestPlatform();
    ~TestPlatform();

    ManualClock clock;
    MemoryPreferences preferences;
    FakeWindowManager window{&clock};
    FakeWakeLock wakeLock;
    FakeOpener opener;
    std::unique_ptr<Paths> paths;
    std::unique_ptr<PackageInfo> package;
    std::unique_ptr<DisplayInfo> display;
    Platform services;
    // Last: goes before the fakes it uses.
    std::unique_ptr<Kurulum> kurulum;

    // Builds the application's services afresh over the fakes as they are now (after a test changed them).
    void install();
};

} // namespace corvalis
