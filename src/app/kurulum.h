#pragma once

#include "baslat.h"
#include "services.h"

#include <memory>

namespace corvalis {

class Ayar;
class Arsiv;
class Bildirim;
class Duzen;
class Epg;
class Guncelleme;
class HesapKaynagi;
class Izleme;
class Mesajlar;
class Medya;
class Panel;
class Pencere;
class Resimler;
class Tema;
class Veri;

// The application's process-wide services, each built once here from the one platform services object and
// reached as X::ornek() (and as QML singletons). The start-up builds them for the run; a test builds them
// over its fakes (TestPlatform). The platform object must outlive this.
class CORVALIS_APP_EXPORT Kurulum {
public:
    explicit Kurulum(const Platform& platform);
    ~Kurulum();
    Kurulum(const Kurulum&) = delete;
    Kurulum& operator=(const Kurulum&) = delete;

    const Platform& platform() const { return m_platform; }

    // The services of the running application; null before they are built.
    static Kurulum* etkin();

private:
    const Platform& m_platform;
    // In dependency order: later ones may use earlier ones while built and while destroyed.
    std::unique_ptr<Tema> m_tema;
    std::unique_ptr<Bildirim> m_bildirim;
    std::unique_ptr<Pencere> m_pencere;
    std::unique_ptr<Resimler> m_resimler;
    std::unique_ptr<Ayar> m_ayar;
    std::unique_ptr<Duzen> m_duzen;
    std::unique_ptr<Izleme> m_izleme;
    std::unique_ptr<Veri> m_veri;
    std::unique_ptr<Panel> m_panel;
    std::unique_ptr<Epg> m_epg;
    std::unique_ptr<Arsiv> m_arsiv;
    std::unique_ptr<HesapKaynagi> m_hesap;
    std::unique_ptr<Guncelleme> m_guncelleme;
    std::unique_ptr<Mesajlar> m_mesajlar;
    std::unique_ptr<Medya> m_medya;
};

} // namespace corvalis
