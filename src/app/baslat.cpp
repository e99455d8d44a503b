#include "baslat.h"

#include "acilis.h"
#include "ayar.h"
#include "dil.h"
#include "duzen.h"
#include "gezgin.h"
#include "izleme.h"
#include "kurulum.h"
#include "mesajlar.h"
#include "tema.h"
#include "windowmanager.h"

#include <QGuiApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <clocale>

extern void qml_register_types_Corvalis();

namespace corvalis {

namespace {
QPointer<QQmlEngine> g_motor;
QPointer<QQuickItem> g_kok;

WindowOptions pencereSecenekleri() {
    WindowOptions o;
    o.size = QSize(1280, 760);
    o.center = true;
    o.minimumSize = QSize(960, 580);
    o.backgroundColor = Qt::black;
    o.title = QStringLiteral("Corvalis Player");
    o.titleBarStyle = TitleBarStyle::Normal;
    return o;
}

QCoro::Task<> pencereyiGoster(WindowManager* wm) {
    co_await wm->waitUntilReadyToShow(pencereSecenekleri());
    co_await wm->show();
    co_await wm->focus();
}

// Runs the root application TavrikUygulama in the window.
void uygulamayiCalistir(QQuickWindow* window) {
    auto* motor = new QQmlEngine(window);
    motor->addImportPath(QStringLiteral("qrc:/qt/qml"));
    g_motor = motor;
    Dil::ornek().motorEkle(motor);
    // Asynchronous loaders and incubators are served between the window's frames (without a controller the
    // engine builds everything at once).
    motor->setIncubationController(window->incubationController());
    QQmlComponent bilesen(motor, QUrl(QStringLiteral("qrc:/qt/qml/Corvalis/TavrikUygulama.qml")));
    QObject* nesne = bilesen.create();
    auto* kok = qobject_cast<QQuickItem*>(nesne);
    if (!kok) qFatal("root application failed to load: %s", qPrintable(bilesen.errorString()));
    kok->setParentItem(window->contentItem());
    kok->setParent(window->contentItem());
    g_kok = kok;
    gezgin()->it(new Acilis);
}
} // namespace

QQuickItem* kokOge() {
    return g_kok;
}
QQmlEngine* qmlMotoru() {
    return g_motor;
}

_Kapanis::_Kapanis(WindowManager* pencere) : QObject(pencere), m_pencere(pencere) {}

QCoro::Task<> _Kapanis::onWindowClose() {
    if (m_kapaniyor) co_return;
    m_kapaniyor = true;
    WindowManager* wm = m_pencere;
    // The exit notice returns within 2 s and swallows its failures: closing always goes on.
    co_await Mesajlar::ornek().cikis();
    co_await wm->setPreventClose(false);
    co_await wm->destroy();
}

bool GeriTusuDinleyici::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* fare = static_cast<QMouseEvent*>(event);
        if (fare->buttons() & Qt::BackButton) gezgin()->geri();
    }
    return QObject::eventFilter(watched, event);
}

QCoro::Task<> baslat(const Platform& services, QQuickWindow* window) {
    // 1. The toolkit binding: the application object exists; types of the QML module are registered once.
    Q_ASSERT(QGuiApplication::instance());
    // The services live for the rest of the run (a test has built them over its fakes already).
    if (!Kurulum::etkin()) new Kurulum(services);
    Q_ASSERT(&Kurulum::etkin()->platform() == &services);
    static bool kayitli = false;
    if (!kayitli) {
        qml_register_types_Corvalis();
        kayitli = true;
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    temaKur();

    // 2. The player engine: libmpv needs the C numeric locale.
    std::setlocale(LC_NUMERIC, "C");

    // 3. The window manager.
    WindowManager* wm = services.window;
    co_await wm->ensureInitialized();

    // 4. The user state stores; loading the settings sets the interface language.
    co_await Duzen::ornek().yukle();
    co_await Izleme::ornek().yukle();
    co_await Ayar::ornek().yukle();

    // 6.-7. Prevent-close with the close handler.
    co_await wm->setPreventClose(true);
    auto* kapanis = new _Kapanis(wm);
    QObject::connect(wm, &WindowManager::closeRequested, kapanis, [kapanis] { kapanis->onWindowClose(); });

    // 8. Options, show and focus once the window is ready; start-up goes on at once.
    pencereyiGoster(wm);

    // 9. The root application.
    if (window) {
        window->installEventFilter(new GeriTusuDinleyici(window));
        uygulamayiCalistir(window);
    }

    // 10. The operator message poller.
    Mesajlar::ornek().baslat(gezgin());
}

} // namespace corvalis
