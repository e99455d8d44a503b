/*
 * Bridges the screens that play media to the desktop media controls. Screens register with ekle(),
 * and the most recently registered screen still shown supplies the state that _yenile() turns into
 * a MediaState and publishes. Refreshes come from any notify signal of a registered screen and
 * from the current player's signals. Position changes go through _konumDegisti(), which tells a
 * seek apart from ordinary progress. Commands from the controls go back to the current source,
 * filtered by its last state. A source unregisters itself when destroyed.
 */
#include "medya.h"

#include "clock.h"
#include "ekran.h"
#include "mediacontrols.h"
#include "player.h"
#include "resimler.h"
#include "tekil.h"
#include "windowmanager.h"

#include <QFileInfo>
#include <QMetaMethod>
#include <QSet>
#include <algorithm>

namespace corvalis {

namespace {
Medya* g_ornek = nullptr;

// A position further from the last one than playback could have moved it is a jump (a seek).
constexpr double kIleriSicramaSn = 1.5;
// After 1 s at rate 1, a position more than 2.5 s ahead of the last one, or more than 0.5 s behind
// it, counts as a seek.
constexpr double kGeriSicramaSn = 0.5;

MediaState::Status hal(MedyaDurumu::Hal h) {
    switch (h) {
    case MedyaDurumu::Hal::Oynuyor:
        return MediaState::Status::Playing;
    case MedyaDurumu::Hal::Duraklatildi:
        return MediaState::Status::Paused;
    case MedyaDurumu::Hal::Durdu:
        break;
    }
    return MediaState::Status::Stopped;
}

// The window manager may be destroyed while waiting, so each step after the first await checks the
// guarded pointer again. A minimised window is restored before it is shown and focused.
QCoro::Task<> oneGetir(QPointer<WindowManager> pencere) {
    const bool kucuk = co_await pencere->isMinimized();
    if (pencere && kucuk) co_await pencere->restore();
    if (pencere) co_await pencere->show();
    if (pencere) co_await pencere->focus();
}
} // namespace

MedyaKaynagi::~MedyaKaynagi() {
    // Before the screen's QObject part goes: nothing may ask this source again.
    if (g_ornek) g_ornek->_cikar(this);
}

Medya::Medya(const Platform& platform, QObject* parent)
    : QObject(parent), m_platform(platform), m_denetim(platform.media) {
    tekilKaydet(g_ornek, this);
    _komutlariBagla();
    // An empty state is published at start and at destruction, so the controls show nothing left
    // over.
    if (m_denetim) m_denetim->publish(MediaState{});
}

Medya::~Medya() {
    if (m_denetim) m_denetim->publish(MediaState{});
    tekilKaydet<Medya>(g_ornek, nullptr);
}

Medya& Medya::ornek() {
    return tekilOrnek(g_ornek);
}

// Registering a source again first drops its old entry and connections, so each source appears at
// most once.
void Medya::ekle(Ekran* ekran, MedyaKaynagi* kaynak) {
    if (!ekran || !kaynak) return;
    _cikar(kaynak);
    m_kayitlar.append({ekran, kaynak});
    // Whatever the screen shows changes with one of its properties: each change refreshes what the desktop
    // sees (publishing compares and sends only differences).
    const QMetaMethod yenile = metaObject()->method(metaObject()->indexOfMethod("_yenile()"));
    const QMetaObject* mo = ekran->metaObject();
    QSet<int> bagli;
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty ozellik = mo->property(i);
        if (!ozellik.hasNotifySignal() || bagli.contains(ozellik.notifySignalIndex())) continue;
        bagli.insert(ozellik.notifySignalIndex());
        connect(ekran, ozellik.notifySignal(), this, yenile);
    }
    _yenile();
}

// Searches from the newest registration and skips screens that are gone or not shown. An older
// screen therefore takes control again when the newer one closes.
MedyaKaynagi* Medya::kaynak() const {
    for (auto it = m_kayitlar.crbegin(); it != m_kayitlar.crend(); ++it)
        if (it->ekran && it->ekran->gosteriliyor()) return it->kaynak;
    return nullptr;
}

void Medya::_cikar(MedyaKaynagi* kaynak) {
    // Removes every connection from that screen to this object, not only the refresh ones.
    // _yenile() runs only when something was removed.
    const auto kalan = std::remove_if(m_kayitlar.begin(), m_kayitlar.end(), [&](const Kayit& k) {
        if (k.kaynak != kaynak) return false;
        if (k.ekran) disconnect(k.ekran, nullptr, this, nullptr);
        return true;
    });
    if (kalan == m_kayitlar.end()) return;
    m_kayitlar.erase(kalan, m_kayitlar.end());
    _yenile();
}

void Medya::_yenile() {
    // Guards against re-entry while the source computes its state, in case its getter emits a
    // signal connected back here; a nested call is dropped.
    if (m_yenileniyor) return;
    m_yenileniyor = true;
    MedyaKaynagi* k = kaynak();
    const MedyaDurumu d = k ? k->medyaDurumu() : MedyaDurumu{};
    m_yenileniyor = false;
    _oynaticiIzle(d.oynatici);
    Player* p = d.oynatici;
    // A new track id resets the seek baseline, so the first position of the new item is not taken
    // as a jump.
    const bool yeni = d.kimlik != m_durum.kimlik;
    m_durum = d;
    if (yeni) {
        m_sonKonum = _konum();
        m_sonKonumZamani = m_platform.clock ? m_platform.clock->elapsedMs() : 0;
    }
    if (!m_denetim) return;
    MediaState s;
    s.status = hal(d.hal);
    s.trackId = d.kimlik;
    s.title = d.baslik;
    s.artist = d.altBaslik;
    s.artUrl = _resimAdresi(d.resim);
    // Length is published only for a seekable item with a player, and never below 0; canSeek also
    // needs a positive length. Volume is the player's value divided by 100 and clamped, so 85
    // becomes 0.85, and it is 1 without a player.
    s.length = d.sarilabilir && p ? std::max(0.0, _sure()) : 0;
    s.volume = p ? std::clamp(p->volume() / 100.0, 0.0, 1.0) : 1.0;
    s.rate = d.hiz;
    // The rate bounds are widened to include the current rate. A range of 0.5 to 2 with rate 3
    // publishes 0.5 to 3.
    s.minimumRate = std::min(d.enAzHiz, d.hiz);
    s.maximumRate = std::max(d.enCokHiz, d.hiz);
    s.canPlay = s.canPause = k != nullptr;
    s.canGoNext = d.sonrakiVar;
    s.canGoPrevious = d.oncekiVar;
    s.canSeek = d.sarilabilir && s.length > 0;
    m_denetim->publish(s);
    m_denetim->setPosition(d.sarilabilir && p ? _konum() : 0);
}

double Medya::_konum() const {
    // Adds the state's konumFarki to the player's position; 0 without a player.
    return m_oynatici ? m_oynatici->position() + m_durum.konumFarki : 0;
}

double Medya::_sure() const {
    // The source's own duration wins when positive; otherwise the player's duration is used.
    if (m_durum.sure > 0) return m_durum.sure;
    return m_oynatici ? m_oynatici->duration() : 0;
}

// Rebinds only when the player changes. All old connections go first, so a replaced player no
// longer triggers refreshes.
void Medya::_oynaticiIzle(Player* oynatici) {
    if (oynatici == m_oynatici) return;
    for (const auto& b : std::as_const(m_oynaticiBaglantilari))
        disconnect(b);
    m_oynaticiBaglantilari.clear();
    m_oynatici = oynatici;
    if (!oynatici) return;
    m_oynaticiBaglantilari = {
        connect(oynatici, &Player::playingChanged, this, &Medya::_yenile),
        connect(oynatici, &Player::bufferingChanged, this, &Medya::_yenile),
        connect(oynatici, &Player::completedChanged, this, &Medya::_yenile),
        connect(oynatici, &Player::volumeChanged, this, &Medya::_yenile),
        connect(oynatici, &Player::durationChanged, this, &Medya::_yenile),
        connect(oynatici, &Player::positionChanged, this, &Medya::_konumDegisti),
    };
}

void Medya::_konumDegisti(double oynaticiKonumu) {
    const double konum = oynaticiKonumu + m_durum.konumFarki;
    const qint64 simdi = m_platform.clock ? m_platform.clock->elapsedMs() : 0;
    // How far playback could have moved at the current rate since the last position; time running
    // backwards gives 0.
    const double oynanabilir = std::max(0.0, double(simdi - m_sonKonumZamani) / 1000.0 * m_durum.hiz);
    const bool sicrama =
        konum - m_sonKonum > oynanabilir + kIleriSicramaSn || konum < m_sonKonum - kGeriSicramaSn;
    m_sonKonum = konum;
    m_sonKonumZamani = simdi;
    // The baseline is updated even when nothing is published, so the next comparison uses the
    // latest position.
    if (!m_denetim || !m_durum.sarilabilir) return;
    if (sicrama)
        m_denetim->seeked(konum);
    else
        m_denetim->setPosition(konum);
}

// Caches by source address. A cached local-file or empty answer is reused, but a cached web
// address is checked again, so a picture stored in the meantime becomes a local file.
QUrl Medya::_resimAdresi(const QString& adres) {
    // A picture the loader has stored is offered as a local file; otherwise its web address. Other schemes
    // (a provider's file: or data: address) are never passed on.
    if (adres == m_resimKaynagi && (m_resimAdresi.isEmpty() || m_resimAdresi.isLocalFile()))
        return m_resimAdresi;
    m_resimKaynagi = adres;
    m_resimAdresi = QUrl();
    if (!Resimler::yuklenebilir(adres)) return m_resimAdresi;
    const QString yol = Resimler::ornek().dosyaYolu(adres);
    m_resimAdresi = QFileInfo::exists(yol) ? QUrl::fromLocalFile(yol) : QUrl(adres);
    return m_resimAdresi;
}

void Medya::_komutlariBagla() {
    MediaControls* d = m_denetim.data();
    if (!d) return;
    // Reads the last published state, not the player.
    const auto oynuyor = [this] { return m_durum.hal == MedyaDurumu::Hal::Oynuyor; };
    connect(d, &MediaControls::playPauseRequested, this, [this] {
        if (auto* k = kaynak()) k->medyaOynatDuraklat();
    });
    // The source only has a toggle, so play toggles only when not already playing.
    connect(d, &MediaControls::playRequested, this, [this, oynuyor] {
        if (auto* k = kaynak(); k && !oynuyor()) k->medyaOynatDuraklat();
    });
    // A stop halts playback as the screen's own key does: live streams and titles pause, the radio stops.
    for (auto sinyal : {&MediaControls::pauseRequested, &MediaControls::stopRequested})
        connect(d, sinyal, this, [this, oynuyor] {
            if (auto* k = kaynak(); k && oynuyor()) k->medyaOynatDuraklat();
        });
    connect(d, &MediaControls::nextRequested, this, [this] {
        if (auto* k = kaynak(); k && m_durum.sonrakiVar) k->medyaAdim(1);
    });
    connect(d, &MediaControls::previousRequested, this, [this] {
        if (auto* k = kaynak(); k && m_durum.oncekiVar) k->medyaAdim(-1);
    });
    // At 100 s of 120, a change of +30 targets 130, past the end, so the next item starts if there
    // is one and nothing happens otherwise. A change of −200 clamps to 0.
    connect(d, &MediaControls::seekRequested, this, [this](double fark) {
        MedyaKaynagi* k = kaynak();
        Player* p = m_oynatici;
        if (!k || !p || !m_durum.sarilabilir) return;
        const double hedef = std::max(0.0, _konum() + fark);
        const double sure = _sure();
        // Past the end means the next item, where there is one.
        if (sure > 0 && hedef > sure) {
            if (m_durum.sonrakiVar) k->medyaAdim(1);
            return;
        }
        k->medyaKonum(hedef);
    });
    connect(d, &MediaControls::positionRequested, this, [this](const QString& kimlik, double saniye) {
        MedyaKaynagi* k = kaynak();
        Player* p = m_oynatici;
        // The request must name the current track and lie between 0 and the length, when the
        // length is known; otherwise it is dropped.
        if (!k || !p || !m_durum.sarilabilir || kimlik != m_durum.kimlik) return;
        if (saniye < 0 || (_sure() > 0 && saniye > _sure())) return;
        k->medyaKonum(saniye);
    });
    connect(d, &MediaControls::volumeRequested, this, [this](double ses) {
        // Control volume 0 to 1 becomes the source's 0 to 100, so 0.4 gives 40; values out of
        // range are clamped first.
        if (auto* k = kaynak()) k->medyaSes(std::clamp(ses, 0.0, 1.0) * 100.0);
    });
    connect(d, &MediaControls::rateRequested, this, [this, oynuyor](double hiz) {
        MedyaKaynagi* k = kaynak();
        if (!k) return;
        // A rate of 0 is a pause request.
        if (hiz <= 0) {
            if (oynuyor()) k->medyaOynatDuraklat();
            return;
        }
        // A rate equal to the current one, or outside the source's own bounds, is ignored; the
        // widened published bounds do not apply here.
        if (hiz != m_durum.hiz && hiz >= m_durum.enAzHiz && hiz <= m_durum.enCokHiz) k->medyaHiz(hiz);
    });
    connect(d, &MediaControls::raiseRequested, this, [this] {
        // The coroutine runs detached; its task is not awaited.
        if (m_platform.window) oneGetir(m_platform.window);
    });
    // Leaving goes the way of the window's close button, through the application's close handler.
    connect(d, &MediaControls::quitRequested, this, [this] {
        if (m_platform.window) m_platform.window->close();
    });
}

} // namespace corvalis
