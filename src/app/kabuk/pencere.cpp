#include "pencere.h"

#include "clock.h"
#include "platformaccess.h"
#include "windowmanager.h"

#include "awaitsignal.h"
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPencere, "corvalis.pencere")

namespace corvalis {

Pencere& Pencere::ornek() {
    static Pencere* ornek = new Pencere;
    return *ornek;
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
    if (!m_calisiyor) _yurut();
    while (m_biten < adim)
        co_await untilSignal(this, &Pencere::adimBitti);
}

QCoro::Task<> Pencere::degistir() {
    return tamEkran(!m_tam);
}

QCoro::Task<bool> Pencere::tamMi() {
    WindowManager* wm = platform().window;
    co_return wm ? co_await wm->isFullScreen() : false;
}

QCoro::Task<> Pencere::_yurut() {
    m_calisiyor = true;
    while (m_biten < m_istenen) {
        try {
            co_await _uygula();
        } catch (const std::exception& e) {
            qCWarning(lcPencere) << "window change failed:" << e.what();
        } catch (...) {
            qCWarning(lcPencere) << "window change failed";
        }
        ++m_biten;
        emit adimBitti();
    }
    m_calisiyor = false;
}

QCoro::Task<> Pencere::_uygula() {
    WindowManager* wm = platform().window;
    if (!wm) co_return;
    const bool istenen = m_tam;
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
    WindowManager* wm = platform().window;
    Clock* saat = platform().clock;
    for (int i = 0; i < kBeklemeDenemesi && co_await wm->isMaximized() != istenen; ++i)
        co_await saat->delay(kBeklemeAdimiMs);
    co_await saat->delay(kBeklemeSonuMs);
}

} // namespace corvalis
