// corvalis-player: owns the process, the application object and the main window; lends the platform services
// to the application library and runs its entry point once. It holds no application logic.
#include "baslat.h"
#include "clock.h"
#include "desktopservices.h"
#include "heartbeat.h"
#include "http.h"
#include "mpris.h"
#include "mpvplayer.h"
#include "opener.h"
#include "preferences.h"
#include "qtwindowmanager.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QIcon>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <csignal>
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

    std::optional<corvalis::Heartbeat> heartbeat;
    if (qEnvironmentVariableIsSet("CORVALIS_HEARTBEAT"))
        heartbeat.emplace(window, qgetenv("CORVALIS_HEARTBEAT") == "stacks");
    corvalis::baslat(services, window);
    const int result = app.exec();
    preferences.sync();
    return result;
}
