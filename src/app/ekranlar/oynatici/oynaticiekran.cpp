/*
 * Runs the life cycle of the on-demand player. The constructor builds the engine, the timers and a
 * hook that closes the player when the screen is hidden. gosterildi starts playback once through
 * _basla, which wires the engine's signals and opens the current item at the start position.
 * _kapat saves the position, cuts those wires, stops the timers and releases the engine, and it
 * does this only once. Moves along the play list go through _git, which saves the old item and
 * opens the new one at its saved position. The end of an item leads to the next item or to the end
 * box.
 */
#include "oynaticiekran.h"

#include "ayar.h"
#include "clock.h"
#include "dil.h"
#include "gorunumadresi.h"
#include "izleme.h"
#include "orgu.h"
#include "pencere.h"
#include "sesaygiti.h"
#include "tema.h"
#include "veri.h"

namespace corvalis {

// Static, so one speed is shared by every player for the whole run; _ac reapplies it to each newly
// opened item.
double OynaticiEkran::_hiz = 1.0;

namespace {
const QString kKullaniciAjani = QStringLiteral("Corvalis.Mac.1.8.0");

PlayerConfig oynaticiAyari() {
    PlayerConfig c;
    // The video surface provides the picture.
    c.videoOutput = QStringLiteral("libmpv");
    c.logLevel = QStringLiteral("error");
    // The buffer setting times two MiB: a setting of 50 gives 100 MiB of cache.
    c.cacheBytes = qint64(Ayar::ornek().tampon()) * 2 * OynaticiEkran::kMiB;
    if (const auto x = Veri::ornek().xtream()) c.secrets = {x->kullanici(), x->parola()};
    return c;
}
} // namespace

OynaticiEkran::OynaticiEkran(QList<Parca> parcalar, int sira, std::optional<double> baslangic,
                             std::function<void(int)> degisince, QObject* parent)
    : Ekran(parent), _parcalar(std::move(parcalar)), _baslangic(baslangic), _degisince(std::move(degisince)) {
    // An empty list gets one blank item so that _parcalar.at(_i) is always valid and the clamp
    // below has a range of at least 0..0.
    if (_parcalar.isEmpty()) _parcalar.append(Parca{});
    _i = std::clamp(sira, 0, int(_parcalar.size()) - 1);
    _p = hizmetler().players->create(oynaticiAyari());
    _orgu = new OrguDenetimi(_p.get(), hizmetler().clock, this);
    Clock* saat = hizmetler().clock;
    _gizleSayaci = saat->createTimer(this);
    _gizleSayaci->setSingleShot(true);
    connect(_gizleSayaci.get(), &Timer::timeout, this, [this] {
        // The bars hide only during playback that is not being dragged, not at the end, and only
        // while they are shown. Otherwise they stay until the next _cubukGoster or _gizleKur.
        if (gosteriliyor() && _p->playing() && !_surukleniyor && !_bitti && _cubukGorunur) {
            _cubukGorunur = false;
            emit cubukGorunurChanged();
        }
    });
    _kaydetSayaci = saat->createTimer(this);
    _kaydetSayaci->setSingleShot(false);
    connect(_kaydetSayaci.get(), &Timer::timeout, this, [this] { _konumKaydet(); });
    _tikSayaci = saat->createTimer(this);
    _tikSayaci->setSingleShot(true);
    // Reached only when no double click stopped the timer first; see resimTiklandi.
    connect(_tikSayaci.get(), &Timer::timeout, this, [this] {
        if (gosteriliyor()) _oynatDuraklat();
    });
    connect(this, &Ekran::gosteriliyorChanged, this, [this] {
        // Hiding the screen closes the player, but only one that has actually started.
        if (!gosteriliyor() && _basladi) _kapat();
    });
}

OynaticiEkran::~OynaticiEkran() {
    if (_basladi) _kapat();
}

QUrl OynaticiEkran::gorunum() const {
    return gorunumAdresi("ekranlar/oynatici/OynaticiEkranGorunumu.qml");
}

double OynaticiEkran::ortakHiz() {
    return _hiz;
}

void OynaticiEkran::gosterildi() {
    _basla();
    Medya::ornek().ekle(this, this);
}

void OynaticiEkran::_basla() {
    // Runs once, so showing the screen again does not reopen the stream or add a second set of
    // connections.
    if (_basladi) return;
    _basladi = true;
    Player* p = _p.get();
    // The connections are kept so that _kapat can cut exactly these, rather than every connection
    // to the engine.
    _dinleyiciler = {
        connect(p, &Player::completedChanged, this,
                [this](bool bitti) {
                    if (bitti)
                        _tamamlandi();
                    else
                        _sondanCikti();
                }),
        connect(p, &Player::errorOccurred, this, [this] { _hataGeldi(); }),
        connect(p, &Player::noAudioDevice, this, [this] { bildir(this, sesAygitiYokMetni()); }),
        connect(p, &Player::durationChanged, this,
                [this](double sure) {
                    // A known duration means the stream did open, so any error message set earlier
                    // is cleared.
                    if (sure > 0 && !_hata.isEmpty()) {
                        _hata.clear();
                        emit durumChanged();
                    }
                    emit konumChanged();
                }),
        connect(p, &Player::playingChanged, this,
                [this] {
                    emit durumChanged();
                    _gizleKur();
                }),
        connect(p, &Player::positionChanged, this, &OynaticiEkran::konumChanged),
        connect(p, &Player::bufferingChanged, this,
                [this] {
                    // Until the first buffering report arrives, yukleniyor treats the player as
                    // still loading.
                    _tamponBildirildi = true;
                    emit durumChanged();
                }),
    };
    _kaydetSayaci->start(kKaydetMs);
    _ac(_baslangic);
}

void OynaticiEkran::_kapat() {
    // Both the hide hook and the destructor can reach this, and the flag makes the second call a
    // no-op. The position is saved before release because _konumKaydet reads it from the engine.
    if (_kapandi) return;
    _kapandi = true;
    _konumKaydet();
    for (const auto& c : std::as_const(_dinleyiciler))
        disconnect(c);
    _dinleyiciler.clear();
    _gizleSayaci->stop();
    _kaydetSayaci->stop();
    _tikSayaci->stop();
    _orgu->birak();
    _p->release();
    // The window never stays fullscreen after the player has gone.
    Pencere::ornek().tamEkran(false);
}

// Always refuses the request; _geri decides whether to leave fullscreen or close the screen.
QCoro::Task<bool> OynaticiEkran::geriIzni() {
    co_await _geri();
    co_return false;
}

QCoro::Task<> OynaticiEkran::_geri() {
    QPointer<OynaticiEkran> self(this);
    // The guard is needed because the screen may be destroyed while the await is suspended.
    const bool tam = co_await Pencere::ornek().tamMi();
    if (!self) co_return;
    // In fullscreen, back only leaves fullscreen; a second back closes the screen.
    if (tam) {
        co_await Pencere::ornek().tamEkran(false);
        co_return;
    }
    if (gosteriliyor()) kapat();
}

QCoro::Task<> OynaticiEkran::_ac(std::optional<double> konum) {
    QPointer<OynaticiEkran> self(this);
    if (!_hata.isEmpty() || _bitti) {
        _hata.clear();
        _bitti = false;
        emit durumChanged();
    }
    const QMap<QString, QString> basliklar{{QStringLiteral("User-Agent"), kKullaniciAjani}};
    // The open is started first, then the shared speed and the bars are applied while it runs, and
    // it is awaited only after that.
    QCoro::Task<bool> acilis = _p->open(_parcalar.at(_i).adres, basliklar, konum);
    if (_hiz != 1.0) _p->setSpeed(_hiz);
    _cubukGoster();
    co_await std::move(acilis);
    // The weave starts only if the open finished while the screen still exists and is shown.
    if (!self || !gosteriliyor()) co_return;
    _orgu->basla();
}

void OynaticiEkran::_git(int j) {
    // Indexes outside the list are ignored. The old item is saved before _i changes, and the new
    // item resumes at its saved position or starts from the beginning.
    if (j < 0 || j >= _parcalar.size()) return;
    _konumKaydet();
    _i = j;
    emit siraChanged();
    if (_degisince) _degisince(j);
    const std::optional<qint64> konum = Izleme::ornek().konum(_parcalar.at(j).anahtar);
    _ac(konum ? std::optional<double>(double(*konum)) : std::nullopt);
}

void OynaticiEkran::_konumKaydet(bool bitti) {
    const double sure = _p->duration();
    // Without a known duration nothing is written. A finished item is written as position equal to
    // duration.
    if (sure <= 0) return;
    Izleme::ornek().konumYaz(_parcalar.at(_i).anahtar, bitti ? sure : _p->position(), sure);
}

void OynaticiEkran::_tamamlandi() {
    _konumKaydet(true);
    // The position is saved as finished before any move, so the next item opening does not record
    // this one at its current position.
    if (_sonrakiVar()) {
        bildir(this, dil(QStringLiteral("Sonraki bölüm")));
        _git(_i + 1);
        return;
    }
    _bitti = true;
    emit durumChanged();
    if (!_cubukGorunur) {
        _cubukGorunur = true;
        emit cubukGorunurChanged();
    }
}

// A seek back from the end plays on: the end box would otherwise stay over the moving picture.
void OynaticiEkran::_sondanCikti() {
    if (!_bitti) return;
    _bitti = false;
    emit durumChanged();
    _gizleKur();
}

void OynaticiEkran::_hataGeldi() {
    hizmetler().clock->singleShot(kHataMs, this, [this] {
        // The message appears only if, kHataMs after the error, the stream still has no duration
        // and is not playing. An error followed by playback shows nothing.
        if (!gosteriliyor() || _p->duration() > 0 || _p->playing()) return;
        _hata = dil(QStringLiteral("Video açılamadı"));
        emit durumChanged();
    });
}

void OynaticiEkran::mesajDugmesi() {
    // After the end, the item reopens from the start. Otherwise it retries at the current
    // position, or from the start when that position is 0.
    if (_bitti) {
        _ac();
        return;
    }
    const double konum = _p->position();
    _ac(konum > 0 ? std::optional<double>(konum) : std::nullopt);
}

bool OynaticiEkran::yukleniyor() const {
    return (!_tamponBildirildi || _p->buffering()) && _hata.isEmpty() && !_bitti;
}

double OynaticiEkran::sureMs() const {
    return std::max(0.0, _p->duration() * 1000.0);
}

double OynaticiEkran::konumMs() const {
    const double d = sureMs();
    if (d <= 0) return 0;
    // Seconds become milliseconds and are clamped to the duration: 12.5 s with a 10 s duration
    // gives 10000.
    return std::clamp(_p->position() * 1000.0, 0.0, d);
}

} // namespace corvalis
