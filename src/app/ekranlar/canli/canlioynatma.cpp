// Live playback of the live TV screen: the player, starting a channel, the reconnect protection and the small
// playback controls.
#include "canliekran.h"

#include "ayar.h"
#include "clock.h"
#include "dil.h"
#include "duzen.h"
#include "epg.h"
#include "gunluk.h"
#include "orgu.h"
#include "panel.h"
#include "player.h"
#include "sesaygiti.h"
#include "tema.h"
#include "veri.h"
#include "yenidenbaglanma.h"

#include <cmath>

namespace corvalis {

namespace {
// Upper bound, in seconds, handed to yenidenBaglanmaBeklemesiMs as the cap on the wait before each
// reconnect attempt.
constexpr int kBeklemeTavaniSn = 16;

// Turns the panel's header map into plain string pairs for Player::open, converting each variant
// value with toString.
QMap<QString, QString> yayinBasliklari() {
    QMap<QString, QString> out;
    const QVariantMap ua = Panel::uaBaslikHaritasi();
    for (auto it = ua.cbegin(); it != ua.cend(); ++it)
        out.insert(it.key(), it.value().toString());
    return out;
}

// Reads an engine property's text as a number. Missing text, text that does not parse, and
// infinite or NaN values all give nullopt, so callers only test for a value. Surrounding spaces
// are trimmed first, so " 25.000 " gives 25.0.
std::optional<double> sayi(const std::optional<QString>& metin) {
    if (!metin) return std::nullopt;
    bool ok = false;
    const double d = metin->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}
} // namespace

// Stream-layer options: the engine reconnects by itself after drops and network errors, with its
// reconnect delay capped at 4.
QString CanliEkran::canliAkisSecenekleri() {
    return QStringLiteral(
        "reconnect=1,reconnect_streamed=1,reconnect_on_network_error=1,reconnect_delay_max=4");
}

QString CanliEkran::canliLavfSecenekleri() {
    // Added to the options every player is created with (segment retries, extensions, allowed protocols).
    return lavfBirlestir(defaultDemuxerLavfOptions(),
                         canliAkisSecenekleri() + QStringLiteral(",seg_max_retry=3,m3u8_hold_counters=10"));
}

// Creates the player on the first call and returns the same one afterwards. After closing, no
// player is created, so the result can be null and every caller treats null as "no playback".
Player* CanliEkran::_oynaticiHazirla() {
    if (_oynatici || m_kapandi) return _oynatici.get();
    PlayerConfig c;
    // The buffer setting is in megabytes. The cast to qint64 comes before the multiplication so
    // that large values such as 2048 × 1048576 do not overflow int.
    c.cacheBytes = qint64(Ayar::ornek().tampon()) * 1048576;
    c.logLevel = QStringLiteral("error");
    // Account credentials go to the player only when an xtream account is configured.
    if (const auto x = Veri::ornek().xtream()) c.secrets = {x->kullanici(), x->parola()};
    _oynatici = hizmetler().players->create(c);
    // The OrguDenetimi is tied to this player and the services clock and parented to the screen;
    // _ac starts it after each successful open.
    _orgu = new OrguDenetimi(_oynatici.get(), hizmetler().clock, this);
    // Set before the first open so that the first stream already has them; failures are ignored.
    _oynatici->setEngineProperty(QStringLiteral("network-timeout"), QStringLiteral("10"));
    _oynatici->setEngineProperty(QStringLiteral("stream-lavf-o"), canliAkisSecenekleri());
    _oynatici->setEngineProperty(QStringLiteral("demuxer-lavf-o"), canliLavfSecenekleri());
    // These connections are made exactly once, because the player is created only once.
    connect(_oynatici.get(), &Player::volumeChanged, this, &CanliEkran::sesDegisti);
    connect(_oynatici.get(), &Player::noAudioDevice, this, [this] { bildir(this, sesAygitiYokMetni()); });
    // Position changes are forwarded only during catch-up, where the recording's position is
    // shown.
    connect(_oynatici.get(), &Player::positionChanged, this, [this] {
        if (_arsiv) emit arsivKonumDegisti();
    });
    emit oynaticiDegisti();
    return _oynatici.get();
}

double CanliEkran::ses() const {
    // With no player yet this reports 100, the top of the range that sesAyarla clamps to.
    return _oynatici ? _oynatici->volume() : 100;
}

// Installs the reconnect protection only once: a non-null _bekciSayaci means it is already set up.
// Completion and engine errors both lead to _yenidenBaglan, and the watchdog timer calls _bekci
// every kBekciMs.
void CanliEkran::_kopmaKorumasiKur() {
    Player* p = _oynaticiHazirla();
    if (!p || _bekciSayaci) return;
    _bittiDinleyici = connect(p, &Player::completedChanged, this, [this](bool bitti) {
        if (bitti) _yenidenBaglan(QStringLiteral("bitti"));
    });
    _hataDinleyici =
        connect(p, &Player::errorOccurred, this, [this] { _yenidenBaglan(QStringLiteral("hata")); });
    auto* bekci = _zamanlayici(_bekciSayaci, false);
    connect(bekci, &Timer::timeout, this, &CanliEkran::_bekci);
    bekci->start(kBekciMs);
}

// Opens channel k's live address in the configured format with the panel's headers. Nothing
// happens without an account or a player.
QCoro::Task<> CanliEkran::_ac(Kanal k) {
    const auto x = Veri::ornek().xtream();
    QPointer<Player> p = _oynatici.get();
    if (!x || !p) co_return;
    // A reopen during catch-up goes on with the recording.
    if (_arsiv) {
        co_await _arsivDevam(k);
        co_return;
    }
    const QString adres = x->yayinAdresi(k, Ayar::ornek().bicim());
    const QMap<QString, QString> basliklar = yayinBasliklari();
    // The screen and the player can both be destroyed while the open is awaited, so both are
    // rechecked before the OrguDenetimi starts.
    QPointer<CanliEkran> bu(this);
    co_await p->open(adres, basliklar);
    if (!bu || !p || !bu->gosteriliyor() || !bu->_orgu) co_return;
    bu->_orgu->basla();
}

// Starts the channel under the cursor, with the cursor clamped into the list. It resets the
// per-channel state, opens the stream live or from a recording, then fetches the short guide.
QCoro::Task<> CanliEkran::_oynat() {
    if (kanalSayisi() == 0 || m_kapandi) co_return;
    if (!_oynaticiHazirla()) co_return;
    m_yerlesmeSayaci->stop();
    const Kanal k = m_kanalModeli->kanal(std::clamp(_kanalSira, 0, kanalSayisi() - 1));
    // The previous channel is recorded only on a real switch, so restarting the same channel keeps
    // the earlier one as "previous".
    if (_oynayan && _oynayan->sid != k.sid) {
        _oncekiKanal = _oynayan->sid;
        _oncekiKat = _oynayanKat;
    }
    _oynayan = k;
    _oynayanKat = katId();
    _kisaAkis.clear();
    _duraklatildi = false;
    // Starting a channel starts it live, unless a recording of it was asked for.
    const auto ilkArsiv = std::exchange(m_ilkArsiv, std::nullopt);
    if (_arsiv) {
        _arsiv.reset();
        _arsivAciliyor = _arsivBekliyor = _arsivDurdurdu = false;
        ++m_arsivNesli;
        emit arsivDegisti();
    }
    emit oynayanDegisti();
    emit kisaAkisDegisti();
    _bilgiAc();
    // Adult channels are left out of the watched history.
    if (!Veri::ornek().yetiskinKanal(k)) Duzen::ornek().izlendi(k.sid);
    if (!_goruntuBilgisi.isEmpty()) {
        _goruntuBilgisi.clear();
        emit goruntuBilgisiDegisti();
    }
    // Resolution and frame rate are read again for the new stream.
    _goruntuOku();
    // The reconnect counter and the timestamps restart, so the watchdog's stall limits and the
    // open protection in _yenidenBaglan count from this start.
    _deneme = 0;
    _sonIlerleme = _sonAcilis = hizmetler().clock->elapsedMs();
    _sonKonum = 0;
    if (ilkArsiv && ilkArsiv->first == k.sid)
        _arsivBaslat(ilkArsiv->second);
    else
        _ac(k);
    // Noted so that _epgTazele waits ten minutes before fetching the short guide again.
    _sonKisaAkis = hizmetler().clock->elapsedMs();
    if (_akisAcik) _akisYukle(k);
    QPointer<CanliEkran> bu(this);
    auto akis = Epg::kisa(k);
    const QList<Program> sonuc = co_await std::move(akis);
    // The guide is dropped if another channel was started while it loaded.
    if (!bu || !bu->gosteriliyor() || !bu->_oynayan || bu->_oynayan->sid != k.sid) co_return;
    bu->_kisaAkis = sonuc;
    emit bu->kisaAkisDegisti();
}

// Watchdog tick. While the screen is hidden, paused or idle, _sonIlerleme keeps moving to now, so
// a stall is measured only from when playback is expected. An unchanged position triggers a
// reconnect after kIlkSinirSn if the stream never advanced (position 0), or after kSonrakiSinirSn
// otherwise.
void CanliEkran::_bekci() {
    const qint64 simdi = hizmetler().clock->elapsedMs();
    if (!gosteriliyor() || !_oynayan || _duraklatildi || !_oynatici) {
        _sonIlerleme = simdi;
        return;
    }
    const double p = _oynatici->position();
    if (p == _sonKonum) {
        const int sinir = _sonKonum == 0 ? kIlkSinirSn : kSonrakiSinirSn;
        // Integer division truncates, so 9,999 ms counts as 9 s.
        if ((simdi - _sonIlerleme) / 1000 >= sinir) _yenidenBaglan(QStringLiteral("takıldı"));
        return;
    }
    _sonKonum = p;
    _sonIlerleme = simdi;
    // The attempt counter resets only once the stream has played for longer than kSaglikliSn since
    // the last open.
    if (_deneme > 0 && (simdi - _sonAcilis) / 1000 > kSaglikliSn) _deneme = 0;
}

// Reconnect requests are merged: one is ignored while another is in progress, while paused or
// hidden, and within kAcilisKorumaMs of the last open. The wait grows with the attempt count,
// capped at kBeklemeTavaniSn.
QCoro::Task<> CanliEkran::_yenidenBaglan(QString neden) {
    if (!_oynayan || _duraklatildi || _baglaniyor || !gosteriliyor()) co_return;
    const Kanal k = *_oynayan;
    Clock* saat = hizmetler().clock;
    if (saat->elapsedMs() - _sonAcilis < kAcilisKorumaMs) co_return;
    _baglaniyor = true;
    // Attempt n uses the wait for n before the counter is increased, so the first attempt uses n =
    // 0.
    const int n = _deneme;
    const int bekleme = yenidenBaglanmaBeklemesiMs(n, kBeklemeTavaniSn, true);
    _deneme = n + 1;
    qCDebug(lcEkranlar).noquote() << QStringLiteral("canlı: yeniden bağlanılıyor (%1, %2. deneme, %3 sn)")
                                         .arg(neden)
                                         .arg(_deneme)
                                         .arg(bekleme / 1000);
    // The notice appears only from the second attempt on, so a single short drop stays silent.
    if (_deneme >= 2) bildir(this, dil(QStringLiteral("Bağlantı yenileniyor…")));
    QPointer<CanliEkran> bu(this);
    // This position is compared after the wait to see whether the engine recovered by itself.
    const double kararKonumu = _oynatici ? _oynatici->position() : 0;
    if (bekleme > 0) co_await saat->delay(bekleme);
    if (!bu) co_return;
    // The stream is reopened only if the same channel is still playing and not paused; otherwise
    // only the in-progress flag is cleared.
    if (bu->gosteriliyor() && bu->_oynayan && bu->_oynayan->sid == k.sid && !bu->_duraklatildi) {
        // The engine reconnects a dropped connection by itself: a stream that moved on during the pause is
        // playing again, and reopening it would cut the picture off once more. It counts as reopened.
        if (bekleme > 0 && bu->_oynatici && bu->_oynatici->position() != kararKonumu) {
            bu->_sonAcilis = saat->elapsedMs();
        } else {
            bu->_sonIlerleme = bu->_sonAcilis = saat->elapsedMs();
            bu->_sonKonum = 0;
            co_await bu->_ac(k);
            if (!bu) co_return;
        }
    }
    bu->_baglaniyor = false;
}

// The engine's toggle and the screen's own flag change together. The watchdog and the reconnect
// logic read the flag to skip paused playback.
void CanliEkran::_duraklat() {
    if (!_oynatici) return;
    _oynatici->playOrPause();
    _duraklatildi = !_duraklatildi;
    emit oynayanDegisti();
}

// Muting remembers the last non-zero volume. Unmuting restores it, or 100 when none was
// remembered.
void CanliEkran::_sessiz() {
    if (!_oynatici) return;
    const double v = _oynatici->volume();
    if (v > 0) {
        _sonSes = v;
        _oynatici->setVolume(0);
        bildir(this, dil(QStringLiteral("Ses kapalı")));
    } else {
        _oynatici->setVolume(_sonSes > 0 ? _sonSes : 100);
        bildir(this, dil(QStringLiteral("Ses açık")));
    }
    emit sesDegisti();
}

void CanliEkran::sesAyarla(double deger) {
    if (!_oynatici) return;
    _oynatici->setVolume(std::clamp(deger, 0.0, 100.0));
    emit sesDegisti();
}

// Cycles through the real audio tracks, leaving out the "auto" and "no" entries. If the current
// track is not found, yer stays -1 and (−1+1) % n picks the first. With three tracks and the third
// one current, the first is chosen next.
void CanliEkran::_sesDili() {
    if (!_oynatici) return;
    QList<PlayerTrack> izler;
    for (const PlayerTrack& t : _oynatici->audioTracks())
        if (t.id != QLatin1String("auto") && t.id != QLatin1String("no")) izler.append(t);
    if (izler.size() <= 1) {
        bildir(this, dil(QStringLiteral("Bu kanalda tek ses dili var")));
        return;
    }
    int yer = -1;
    for (int i = 0; i < izler.size(); ++i)
        if (izler.at(i).id == _oynatici->audioTrack()) yer = i;
    const PlayerTrack& secilen = izler.at((yer + 1) % izler.size());
    _oynatici->setAudioTrack(secilen.id);
    // The name shown falls back from language to title to id.
    const QString ad = !secilen.language.isEmpty() ? secilen.language
                       : !secilen.title.isEmpty()  ? secilen.title
                                                   : secilen.id;
    bildir(this, dil(QStringLiteral("Ses: {0}"), {ad}));
}

// Restarts the resolution poll. The old handler is disconnected so that only one lambda runs, and
// the tick count restarts. Each tick reads the video size until kGoruntuOkuma ticks have passed or
// the screen is hidden; once a size is known, the frame rate is requested.
void CanliEkran::_goruntuOku() {
    auto* t = _zamanlayici(_goruntuSayaci, false);
    t->stop();
    disconnect(t, &Timer::timeout, this, nullptr);
    m_goruntuTik = 0;
    connect(t, &Timer::timeout, this, [this]() -> void {
        ++m_goruntuTik;
        if (!gosteriliyor() || m_goruntuTik > kGoruntuOkuma || !_oynatici) {
            _goruntuSayaci->stop();
            return;
        }
        const int w = _oynatici->videoWidth(), h = _oynatici->videoHeight();
        if (w <= 0 || h <= 0) return;
        _fpsOku(w, h, m_goruntuTik);
    });
    t->start(kGoruntuMs);
}

// Asks for the estimated filter frame rate and falls back to the container's rate when that is
// missing or not positive. tik identifies the tick that started this read.
QCoro::Task<> CanliEkran::_fpsOku(int w, int h, int tik) {
    QPointer<CanliEkran> bu(this);
    QPointer<Player> p = _oynatici.get();
    auto ilk = p->engineProperty(QStringLiteral("estimated-vf-fps"));
    std::optional<double> fps = sayi(co_await std::move(ilk));
    if (!bu || !p) co_return;
    if (!fps || *fps <= 0) {
        auto ikinci = p->engineProperty(QStringLiteral("container-fps"));
        fps = sayi(co_await std::move(ikinci));
        if (!bu || !p) co_return;
    }
    // A later tick or a newer start makes this read stale.
    if (bu->m_goruntuTik != tik || !bu->_goruntuSayaci->isActive()) co_return;
    // For example "1920×1080 · 25 fps". Without a rate only the size is shown, and polling goes on
    // so a later tick can fill it in.
    QString metin = QStringLiteral("%1×%2").arg(w).arg(h);
    const bool tam = fps && *fps > 0;
    if (tam) metin += QStringLiteral(" · %1 fps").arg(qRound(*fps));
    if (metin != bu->_goruntuBilgisi) {
        bu->_goruntuBilgisi = metin;
        emit bu->goruntuBilgisiDegisti();
    }
    if (tam) bu->_goruntuSayaci->stop();
}

void CanliEkran::_oran() {
    const QString yeni = Ayar::ornek().sonrakiOran();
    bildir(this, dil(QStringLiteral("Görüntü: {0}"), {Ayar::oranAdi(yeni)}));
}

// Refreshes the short guide only when fewer than two of its programmes have not yet ended, and at
// most once every ten minutes. An empty result keeps the old list.
QCoro::Task<> CanliEkran::_epgTazele() {
    if (!_oynayan) co_return;
    const QDateTime simdi = hizmetler().clock->now();
    int kalan = 0;
    for (const Program& p : _kisaAkis)
        if (p.son > simdi) ++kalan;
    if (kalan >= 2) co_return;
    const qint64 an = hizmetler().clock->elapsedMs();
    if ((an - _sonKisaAkis) / 60000 < 10) co_return;
    _sonKisaAkis = an;
    const Kanal k = *_oynayan;
    QPointer<CanliEkran> bu(this);
    auto is = Epg::kisa(k);
    const QList<Program> sonuc = co_await std::move(is);
    if (!bu || !bu->gosteriliyor() || !bu->_oynayan || bu->_oynayan->sid != k.sid || sonuc.isEmpty())
        co_return;
    bu->_kisaAkis = sonuc;
    emit bu->kisaAkisDegisti();
}

QVariantList CanliEkran::kisaAkisListesi() const {
    QVariantList out;
    for (const Program& p : _kisaAkis)
        out.append(QVariant::fromValue(p));
    return out;
}

} // namespace corvalis
