/*
 * Builds the application's process-wide services from one platform object and publishes itself as
 * the active set through etkin(). Services are constructed in member order. The destructor resets
 * them explicitly in reverse, so each service may rely on earlier ones while it is built and while
 * it is destroyed. Only one set may exist at a time.
 */
#include "kurulum.h"

#include "arsiv.h"
#include "ayar.h"
#include "duzen.h"
#include "epg.h"
#include "guncelleme.h"
#include "hesap.h"
#include "izleme.h"
#include "medya.h"
#include "mesajlar.h"
#include "panel.h"
#include "pencere.h"
#include "resimler.h"
#include "tema.h"
#include "veri.h"

namespace corvalis {

namespace {
Kurulum* g_etkin = nullptr;
}

Kurulum::Kurulum(const Platform& platform) : m_platform(platform) {
    // A second set while one is active trips the assertion.
    Q_ASSERT_X(!g_etkin, "Kurulum", "the application's services are built once at a time");
    g_etkin = this;
    m_tema = std::make_unique<Tema>(platform);
    m_bildirim = std::make_unique<Bildirim>(platform);
    m_pencere = std::make_unique<Pencere>(platform);
    m_resimler = std::make_unique<Resimler>(platform);
    m_ayar = std::make_unique<Ayar>(platform);
    m_duzen = std::make_unique<Duzen>(platform);
    m_izleme = std::make_unique<Izleme>(platform);
    m_veri = std::make_unique<Veri>(platform);
    m_panel = std::make_unique<Panel>(platform);
    m_epg = std::make_unique<Epg>(platform);
    m_arsiv = std::make_unique<Arsiv>(platform);
    m_hesap = HesapKaynagi::uygulamaninki(platform);
    m_guncelleme = std::make_unique<Guncelleme>(platform);
    m_mesajlar = std::make_unique<Mesajlar>(platform);
    m_medya = std::make_unique<Medya>(platform);
}

Kurulum::~Kurulum() {
    m_medya.reset();
    m_mesajlar.reset();
    m_guncelleme.reset();
    m_hesap.reset();
    m_arsiv.reset();
    m_epg.reset();
    m_panel.reset();
    m_veri.reset();
    m_izleme.reset();
    m_duzen.reset();
    m_ayar.reset();
    m_resimler.reset();
    m_pencere.reset();
    m_bildirim.reset();
    m_tema.reset();
    // Cleared last, so services being destroyed can still reach etkin().
    g_etkin = nullptr;
}

Kurulum* Kurulum::etkin() {
    return g_etkin;
}

} // namespace corvalis
