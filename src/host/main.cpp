// corvalis-player: owns the process, the application object and the main window; lends the platform services
// to the application library and runs its entry point once. It holds no application logic.
#include "baslat.h"
#include "clock.h"
#include "desktopservices.h"
#include "http.h"
#include "mpvplayer.h"
#include "preferences.h"
#include "qtwindowmanager.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QStandardPaths>

int main(int argc, char* argv[]) {
    // The player's video surface renders through OpenGL; this must be set before the first window exists.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication::setApplicationName(QStringLiteral("corvalis-player"));
    QGuiApplication::setOrganizationName(QStringLiteral("corvalis"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Corvalis Player"));
    QGuiApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(true);

    auto* window = new QQuickWindow;
    window->setColor(Qt::black);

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

    corvalis::baslat(services, window);
    const int result = app.exec();
    preferences.sync();
    return result;
}
