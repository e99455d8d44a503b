// corvalis-player: owns the process, the application object and the main window; lends the platform services
// to the application library and runs its entry point once. It holds no application logic.
#include "baslat.h"
#include "clock.h"
#include "desktopservices.h"
#include "http.h"
#include "mpris.h"
#include "mpvplayer.h"
#include "opener.h"
#include "preferences.h"
#include "qtwindowmanager.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
    const char byte = 1;
    // Only async-signal-safe work here: the event loop picks the byte up.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT quit through the application: the window is asked to close (the application's close
// handler runs), the event loop ends and main() flushes the preferences, so the process ends normally instead
// of being killed mid-write. A second signal ends the event loop at once.
void quitOnTerminationSignals(QGuiApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(g_signalPipe[0], &byte, 1);
        static bool quitting = false;
        if (quitting) {
            QCoreApplication::exit(0);
            return;
        }
        quitting = true;
        app.quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// CORVALIS_HEARTBEAT=1: a timer on the UI thread measures how late it fires, so a test can show that the
// thread never stalls. Each stall over 100 ms is printed when it ends, the longest lateness of every 5 s
// window when the window closes (so a test can take the longest of its own phase), the longest one at exit.
class Heartbeat {
public:
    static constexpr int kIntervalMs = 20;
    static constexpr qint64 kStallMs = 100;
    static constexpr qint64 kWindowMs = 5000;

    explicit Heartbeat(QObject* parent) {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, parent, [this] { beat(); });
        m_since.start();
        m_timer.start(kIntervalMs);
    }
    ~Heartbeat() {
        std::fprintf(stderr, "corvalis-heartbeat: beats=%lld longest_ms=%lld stalls_over_100ms=%d\n", m_beats,
                     m_longest, m_stalls);
    }

private:
    void beat() {
        const qint64 late = m_since.restart() - kIntervalMs;
        ++m_beats;
        m_longest = std::max(m_longest, late);
        m_windowLongest = std::max(m_windowLongest, late);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (m_windowStart == 0) m_windowStart = now;
        if (now - m_windowStart >= kWindowMs) {
            std::fprintf(stderr,
                         "corvalis-heartbeat: window_start_ms=%lld window_end_ms=%lld longest_ms=%lld\n",
                         m_windowStart, now, m_windowLongest);
            m_windowStart = now;
            m_windowLongest = 0;
        }
        if (late > kStallMs) {
            ++m_stalls;
            // Wall-clock time, so that a test can tell which of its phases the stall fell in.
            std::fprintf(stderr, "corvalis-heartbeat: stall_ms=%lld ended_at_ms=%lld\n", late, now);
        }
    }
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_beats = 0;
    qint64 m_longest = 0;
    qint64 m_windowStart = 0;
    qint64 m_windowLongest = 0;
    int m_stalls = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    // The player's video surface renders through OpenGL; this must be set before the first window exists.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication::setApplicationName(QStringLiteral("corvalis-player"));
    QGuiApplication::setOrganizationName(QStringLiteral("corvalis"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Corvalis Player"));
    // Ties the window to the installed menu entry (its icon and name in docks and task bars).
    QGuiApplication::setDesktopFileName(QStringLiteral(CORVALIS_APP_ID));
    QGuiApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(true);
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/corvalis/icon.png")));
    quitOnTerminationSignals(app);

    auto* window = new QQuickWindow;
    window->setColor(Qt::black);
    // The process ends when the application has destroyed its window, however the close was asked.
    QObject::connect(window, &QObject::destroyed, &app, &QCoreApplication::quit);

    corvalis::SystemClock clock;
    corvalis::NetworkHttp http(&clock);
    corvalis::FilePreferencesStore preferences(
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/preferences"));
    corvalis::QtWindowManager windowManager(window, &clock);
    corvalis::DBusWakeLock wakeLock;
    corvalis::StandardPaths paths;
    corvalis::ScreenDisplayInfo display;
    corvalis::StaticPackageInfo package;
    corvalis::MpvPlayerFactory players(&wakeLock);
    corvalis::ProcessOpener opener;
    // The media keys and the desktop's player panel; without a session bus there is none, silently.
    std::unique_ptr<corvalis::MprisService> mpris;
    if (QDBusConnection::sessionBus().isConnected())
        mpris = std::make_unique<corvalis::MprisService>(
            QDBusConnection::sessionBus(), QStringLiteral("corvalis_player"),
            QStringLiteral("Corvalis Player"), QStringLiteral(CORVALIS_APP_ID));

    corvalis::Platform services;
    services.clock = &clock;
    services.http = &http;
    services.preferences = &preferences;
    services.window = &windowManager;
    services.wakeLock = &wakeLock;
    services.paths = &paths;
    services.display = &display;
    services.package = &package;
    services.players = &players;
    services.opener = &opener;
    services.media = mpris.get();

    std::optional<Heartbeat> heartbeat;
    if (qEnvironmentVariableIsSet("CORVALIS_HEARTBEAT")) heartbeat.emplace(&app);
    corvalis::baslat(services, window);
    const int result = app.exec();
    preferences.sync();
    return result;
}
