/*
 * Serialises fullscreen changes of the main window. Each tamEkran() call records the wanted state,
 * takes the next number from m_istenen, and waits on adimBitti until m_biten reaches that number.
 * One _yurut() loop runs at a time and applies one step per request. Each step reads m_tam when it
 * runs, so requests queued behind a running one apply the latest state. A maximised window is
 * unmaximised before going fullscreen and maximised again on leaving it.
 */
#include "pencere.h"

#include "clock.h"
#include "gunluk.h"
#include "tekil.h"
#include "windowmanager.h"

#include "awaitsignal.h"

namespace corvalis {

namespace {
Pencere* g_ornek = nullptr;
}

Pencere::Pencere(const Platform& platform, QObject* parent) : QObject(parent), m_platform(platform) {
    tekilKaydet(g_ornek, this);
}

Pencere::~Pencere() {
    tekilKaydet<Pencere>(g_ornek, nullptr);
}

Pencere& Pencere::ornek() {
    return tekilOrnek(g_ornek);
}

Pencere* Pencere::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&ornek(), QJSEngine::CppOwnership);
    return &ornek();
}

QCoro::Task<> Pencere::tamEkran(bool acik) {
    if (m_tam != acik) {
        m_tam = acik;
        emit tamChanged();
    }
    const quint64 adim = ++m_istenen;
    // Only one runner loop exists; a later request just raises m_istenen, which the running loop
    // picks up.
    if (!m_calisiyor) _yurut();
    while (m_biten < adim)
        co_await untilSignal(this, &Pencere::adimBitti);
}

QCoro::Task<> Pencere::degistir() {
    return tamEkran(!m_tam);
}

QCoro::Task<bool> Pencere::tamMi() {
    WindowManager* wm = m_platform.window;
    co_return wm ? co_await wm->isFullScreen() : false;
}

QCoro::Task<> Pencere::_yurut() {
    m_calisiyor = true;
    while (m_biten < m_istenen) {
        // A failing step is logged and still counted, so waiters are always released.
        try {
            co_await _uygula();
        } catch (const std::exception& e) {
            qCWarning(lcKabuk) << "window change failed:" << e.what();
        } catch (...) {
            qCWarning(lcKabuk) << "window change failed";
        }
        ++m_biten;
        emit adimBitti();
    }
    m_calisiyor = false;
}

QCoro::Task<> Pencere::_uygula() {
    WindowManager* wm = m_platform.window;
    if (!wm) co_return;
    const bool istenen = m_tam;
    // Nothing is done when the window already matches, as after quick requests that cancel out.
    if (co_await wm->isFullScreen() == istenen) co_return;
    if (istenen) {
        m_onceMaksimize = co_await wm->isMaximized();
        if (m_onceMaksimize) {
            co_await wm->unmaximize();
            co_await _bekle(false);
        }
        co_await wm->setFullScreen(true);
    } else {
        co_await wm->setFullScreen(false);
        if (m_onceMaksimize) {
            m_onceMaksimize = false;
            co_await wm->maximize();
            co_await _bekle(true);
        }
    }
}

QCoro::Task<> Pencere::_bekle(bool istenen) {
    WindowManager* wm = m_platform.window;
    Clock* saat = m_platform.clock;
    // Polls up to 75 times, 20 ms apart (about 1.5 s in all), for the maximised state to match. It
    // then waits 40 ms more.
    for (int i = 0; i < kBeklemeDenemesi && co_await wm->isMaximized() != istenen; ++i)
        co_await saat->delay(kBeklemeAdimiMs);
    co_await saat->delay(kBeklemeSonuMs);
}

} // namespace corvalis
