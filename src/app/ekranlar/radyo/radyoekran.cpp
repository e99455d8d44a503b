/*
 * Shows radio stations in two list models: categories with a synthetic "all" entry first, and
 * station rows kept as indexes into Veri's radio list. The screen owns an audio-only engine and
 * handles keyboard and click navigation, with the volume stored in Ayar. _cal is the single path
 * that opens a station. Engine errors, stops and completions go to _koptu, which arms
 * _yenidenSayaci as either a tolerance wait or a retry wait, and _sayacBitti acts on that kind.
 * kIstikrarMs of steady playback resets the attempt count, and _kapat tears everything down once.
 */
#include "radyoekran.h"

#include "ayar.h"
#include "clock.h"
#include "dil.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "panel.h"
#include "player.h"
#include "sesaygiti.h"
#include "tema.h"
#include "veri.h"
#include "yenidenbaglanma.h"

#include <QSet>

namespace corvalis {

namespace {
// The id of the synthetic first category, which _listeKur treats as every listed station.
const QString kTumu = QStringLiteral("__tumu__");
constexpr qint64 kRadyoOnbellek = 32LL * 1024 * 1024;
// A drop within kToleransMs of opening first waits that long. kIstikrarMs of playback resets the
// attempts, and kEnUzunBeklemeSn caps the retry wait in seconds.
constexpr int kToleransMs = 3000;
constexpr int kIstikrarMs = 20000;
constexpr int kEnUzunBeklemeSn = 15;
// A held Page Up/Down: how long the cursor must rest before its station is played.
constexpr int kYerlesmeMs = 400;

// Wraps in both directions: sar(-1, 5) is 4 and sar(5, 5) is 0. An empty list gives 0.
int sar(int i, int n) {
    return n > 0 ? ((i % n) + n) % n : 0;
}
} // namespace

// ---- models ----

int RadyoKategoriModeli::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_kategoriler.size());
}

QVariant RadyoKategoriModeli::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_kategoriler.size() || role != AdRol) return {};
    return m_kategoriler.at(index.row()).ad;
}

QHash<int, QByteArray> RadyoKategoriModeli::roleNames() const {
    return {{AdRol, "ad"}};
}

void RadyoKategoriModeli::ata(QList<Kategori> kategoriler) {
    beginResetModel();
    m_kategoriler = std::move(kategoriler);
    endResetModel();
}

int RadyoIstasyonModeli::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_siralar.size());
}

// Rows are indexes into Veri::radyolar(), so after a reload _listeKur has to rebuild them before
// they are read; the yuklendi hook does that.
QVariant RadyoIstasyonModeli::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_siralar.size()) return {};
    const Kanal& k = istasyon(index.row());
    switch (role) {
    case SidRol:
        return k.sid;
    case AdRol:
        return k.ad;
    case LogoRol:
        return k.logo;
    }
    return {};
}

QHash<int, QByteArray> RadyoIstasyonModeli::roleNames() const {
    return {{SidRol, "sid"}, {AdRol, "ad"}, {LogoRol, "logo"}};
}

void RadyoIstasyonModeli::ata(QList<qsizetype> siralar) {
    beginResetModel();
    m_siralar = std::move(siralar);
    endResetModel();
}

const Kanal& RadyoIstasyonModeli::istasyon(int i) const {
    return Veri::ornek().radyolar().at(m_siralar.at(i));
}

// Returns the row of a station in the current category, or -1 when it is not listed there.
int RadyoIstasyonModeli::bul(const QString& sid) const {
    const auto& radyolar = Veri::ornek().radyolar();
    for (int i = 0; i < m_siralar.size(); ++i)
        if (radyolar.at(m_siralar.at(i)).sid == sid) return i;
    return -1;
}

// ---- screen ----

RadyoEkran::RadyoEkran(QObject* parent) : Ekran(parent) {
    const Platform& h = hizmetler();
    // The start time feeds the tolerance window in _koptu even before the first _cal.
    _sonAcilis = h.clock->elapsedMs();
    _yenidenSayaci = h.clock->createTimer(this);
    _istikrarSayaci = h.clock->createTimer(this);
    _yerlesmeSayaci = h.clock->createTimer(this);
    for (Timer* t : {_yenidenSayaci.get(), _istikrarSayaci.get(), _yerlesmeSayaci.get()})
        t->setSingleShot(true);
    connect(_yenidenSayaci.get(), &Timer::timeout, this, &RadyoEkran::_sayacBitti);
    connect(_yerlesmeSayaci.get(), &Timer::timeout, this, &RadyoEkran::_yerlesti);
    connect(_istikrarSayaci.get(), &Timer::timeout, this, [this] {
        // The attempts reset only if playback is still going when the timer fires.
        if (_oynatici && _oynatici->playing()) _deneme = 0;
    });

    // Without a player factory _oynatici stays null, and every playback step below checks for it.
    if (h.players) {
        PlayerConfig ayar;
        ayar.videoOutput = QStringLiteral("null");
        ayar.title = QStringLiteral("Corvalis Radyo");
        ayar.logLevel = QStringLiteral("error");
        // Fixed: the buffer setting of the video players does not apply here.
        ayar.cacheBytes = kRadyoOnbellek;
        if (const auto x = Veri::ornek().xtream()) ayar.secrets = {x->kullanici(), x->parola()};
        _oynatici = h.players->create(ayar);
    }
    if (_oynatici) {
        Player* p = _oynatici.get();
        p->setVolume(Ayar::ornek().radyoSes());
        // Asks the engine's network layer to reconnect on its own, with a 15 s network timeout.
        p->setEngineProperty(QStringLiteral("stream-lavf-o"),
                             QStringLiteral("reconnect=1,reconnect_streamed=1,reconnect_on_network_error=1,"
                                            "reconnect_delay_max=5"));
        p->setEngineProperty(QStringLiteral("network-timeout"), QStringLiteral("15"));
        connect(p, &Player::errorOccurred, this, [this] { _koptu(); });
        connect(p, &Player::noAudioDevice, this, [this] { bildir(this, sesAygitiYokMetni()); });
        connect(p, &Player::completedChanged, this, [this](bool bitti) {
            if (bitti) _koptu();
        });
        connect(p, &Player::playingChanged, this, &RadyoEkran::_oynuyorDegisti);
        connect(p, &Player::bufferingChanged, this, [this] {
            if (gosteriliyor()) emit degisti();
        });
    }

    _katKur();
    _listeKur();
    const int son = m_istModel.bul(Ayar::ornek().sonRadyo());
    // The cursor returns to the last station, but nothing plays until the user starts it.
    if (son >= 0) _istSira = son;

    connect(&Veri::ornek(), &Veri::yuklendi, this, [this] {
        _katKur();
        // After a reload both cursors are clamped. "All" is always present, so _katSira stays at
        // least 0, and an empty list gives a station cursor of 0.
        _katSira = std::min(_katSira, int(m_katModel.kategoriler().size()) - 1);
        _listeKur();
        _istSira = std::clamp(_istSira, 0, std::max(0, _listeBoyu() - 1));
        emit degisti();
    });
    connect(this, &Ekran::gosteriliyorChanged, this, [this] {
        if (!gosteriliyor()) _kapat();
    });
    Medya::ornek().ekle(this, this);
}

RadyoEkran::~RadyoEkran() {
    _kapat();
}

QUrl RadyoEkran::gorunum() const {
    return gorunumAdresi("ekranlar/radyo/RadyoEkranGorunumu.qml");
}

void RadyoEkran::_kapat() {
    if (_kapandi) return;
    _kapandi = true;
    // All engine signals are cut before the reset so that no callback reaches a closing screen.
    if (_oynatici) disconnect(_oynatici.get(), nullptr, this, nullptr);
    _yenidenSayaci->stop();
    _bekleme = Bekleme::Yok;
    _istikrarSayaci->stop();
    _yerlesmeSayaci->stop();
    // Disposing the player ends playback now, not when the view has faded out.
    _oynatici.reset();
    emit degisti();
}

void RadyoEkran::_katKur() {
    QList<Kategori> kat{{kTumu, dil(QStringLiteral("Tümü"))}};
    kat += Veri::ornek().radyoKategoriler();
    m_katModel.ata(std::move(kat));
}

void RadyoEkran::_listeKur() {
    const Veri& v = Veri::ornek();
    const auto& radyolar = v.radyolar();
    const QList<Kategori>& kat = m_katModel.kategoriler();
    // value() returns an empty category for a bad index, which then matches no station id.
    const QString secili = kat.value(_katSira).id;
    QList<qsizetype> siralar;
    if (secili == kTumu) {
        // A station filed under a category that exists but is not offered for radio is not listed.
        QSet<QString> radyoKat, tumKat;
        for (int i = 1; i < kat.size(); ++i)
            radyoKat.insert(kat.at(i).id);
        for (const Kategori& k : v.kategoriler())
            tumKat.insert(k.id);
        for (qsizetype i = 0; i < radyolar.size(); ++i) {
            const QString& id = radyolar.at(i).kategoriId;
            // A station in a radio category is listed, and so is one whose category id is unknown
            // everywhere. A station in a known category that is not offered for radio is skipped.
            if (radyoKat.contains(id) || !tumKat.contains(id)) siralar.append(i);
        }
    } else {
        for (qsizetype i = 0; i < radyolar.size(); ++i)
            if (radyolar.at(i).kategoriId == secili) siralar.append(i);
    }
    m_istModel.ata(std::move(siralar));
}

int RadyoEkran::toplam() const {
    return int(Veri::ornek().radyolar().size());
}

bool RadyoEkran::oynuyor() const {
    return _oynatici && _oynatici->playing();
}

bool RadyoEkran::tamponda() const {
    return _hata.isEmpty() && _calan && _oynatici && _oynatici->buffering();
}

QString RadyoEkran::durum() const {
    if (!_calan) return dil(QStringLiteral("Enter ya da tıklayarak çalın"));
    if (oynuyor()) return dil(QStringLiteral("Çalıyor"));
    if (_durduruldu) return dil(QStringLiteral("Duraklatıldı"));
    return dil(QStringLiteral("Bağlanıyor…"));
}

double RadyoEkran::ses() const {
    return Ayar::ornek().radyoSes();
}

bool RadyoEkran::tus(int key, int modifiers, const QString&, bool autoRepeat) {
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
        // The screen closes only when another screen lies beneath it; otherwise the key is
        // consumed and nothing happens.
        if (gezgin()->sayi() > 1) kapat();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const int d = key == Qt::Key_Down ? 1 : -1;
        // Up and Down move the focused column and wrap around. A category change resets the
        // station cursor and rebuilds the list.
        if (_katOdakta) {
            _katSira = sar(_katSira + d, int(m_katModel.kategoriler().size()));
            _istSira = 0;
            _listeKur();
        } else if (_listeBoyu() > 0) {
            _istSira = sar(_istSira + d, _listeBoyu());
        }
        emit degisti();
        emit kaydir();
        return true;
    }
    case Qt::Key_Left:
        _katOdakta = true;
        emit degisti();
        return true;
    case Qt::Key_Right:
        _katOdakta = false;
        emit degisti();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (_katOdakta) {
            _katOdakta = false;
            emit degisti();
        } else if (_listeBoyu() > 0) {
            // Enter plays the station under the cursor; the clamp protects against a stale cursor.
            _cal(m_istModel.istasyon(std::clamp(_istSira, 0, _listeBoyu() - 1)));
        }
        return true;
    case Qt::Key_Space:
    case Qt::Key_MediaTogglePlayPause:
    case Qt::Key_MediaPlay:
        _duraklat();
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_MediaNext:
        _komsuTusu(1, autoRepeat);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_MediaPrevious:
        _komsuTusu(-1, autoRepeat);
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        _ses(5);
        return true;
    case Qt::Key_Minus:
        _ses(-5);
        return true;
    case Qt::Key_M:
        _sessizDegis();
        return true;
    }
    (void)modifiers;
    return false;
}

void RadyoEkran::katTikla(int satir) {
    if (satir < 0 || satir >= m_katModel.kategoriler().size()) return;
    _katSira = satir;
    _istSira = 0;
    _katOdakta = false;
    _listeKur();
    emit degisti();
}

void RadyoEkran::istTikla(int satir) {
    if (satir < 0 || satir >= _listeBoyu()) return;
    _istSira = satir;
    _katOdakta = false;
    emit degisti();
    _cal(m_istModel.istasyon(satir));
}

void RadyoEkran::sesKaydir(double deger) {
    // Slider moves apply at once and unmute, but they are saved only in sesBirak. The engine gets
    // the value read back from Ayar.
    Ayar::ornek().setRadyoSes(deger);
    _sessiz = false;
    if (_oynatici) _oynatici->setVolume(Ayar::ornek().radyoSes());
    emit degisti();
}

void RadyoEkran::sesBirak() {
    Ayar::ornek().kaydet();
}

void RadyoEkran::_ses(double delta) {
    Ayar& a = Ayar::ornek();
    // Keys save immediately. While muted, the setting still changes but the engine stays at 0.
    a.setRadyoSes(std::clamp(a.radyoSes() + delta, 0.0, 100.0));
    a.kaydet();
    if (_oynatici) _oynatici->setVolume(_sessiz ? 0 : a.radyoSes());
    emit degisti();
}

void RadyoEkran::_sessizDegis() {
    _sessiz = !_sessiz;
    emit degisti();
    if (_oynatici) _oynatici->setVolume(_sessiz ? 0 : Ayar::ornek().radyoSes());
}

void RadyoEkran::_cal(const Kanal& secilen, bool yeniden) {
    if (_kapandi) return;
    const Kanal istasyon = secilen; // may be _calan itself
    _yenidenSayaci->stop();
    _bekleme = Bekleme::Yok;
    _yerlesmeSayaci->stop();
    _yerlesmeBekliyor = false;
    _istikrarSayaci->stop();
    _durduruldu = false;
    // A user start resets the attempts. Retries pass yeniden, so the count keeps growing and so
    // does the wait.
    if (!yeniden) _deneme = 0;
    _calan = istasyon;
    _hata.clear();
    emit degisti();

    Ayar::ornek().setSonRadyo(istasyon.sid);
    Ayar::ornek().kaydet();
    // The open time anchors the tolerance window in _koptu.
    _sonAcilis = hizmetler().clock->elapsedMs();

    const auto x = Veri::ornek().xtream();
    // With no engine or no account, the state and the last-station setting are updated but no
    // stream opens.
    if (!_oynatici || !x) return;
    QMap<QString, QString> basliklar;
    const QVariantMap ua = Panel::uaBaslikHaritasi();
    for (auto it = ua.begin(); it != ua.end(); ++it)
        basliklar.insert(it.key(), it.value().toString());
    _oynatici->open(x->yayinAdresi(istasyon), basliklar);
}

void RadyoEkran::_duraklat() {
    // With nothing played yet, the cursor station plays. During playback the stream stops. When
    // stopped or connecting, the current station reopens.
    if (!_calan) {
        if (_listeBoyu() > 0) _cal(m_istModel.istasyon(std::clamp(_istSira, 0, _listeBoyu() - 1)));
        return;
    }
    if (oynuyor()) {
        _durdur();
        return;
    }
    _cal(*_calan);
}

void RadyoEkran::_durdur() {
    // A stop, not a pause: the next start opens the live stream anew.
    _durduruldu = true;
    _yenidenSayaci->stop();
    _bekleme = Bekleme::Yok;
    _istikrarSayaci->stop();
    if (_oynatici) _oynatici->stop();
    emit degisti();
}

void RadyoEkran::_komsu(int adim, bool tekrar) {
    const int n = _listeBoyu();
    if (n == 0) return;
    int b = _istSira;
    // While a held key moves the cursor, it steps on from the cursor, not from the station still playing.
    if (_calan && !_yerlesmeBekliyor) {
        const int i = m_istModel.bul(_calan->sid);
        if (i >= 0) b = i;
    }
    _istSira = sar(b + adim, n);
    emit degisti();
    emit kaydir();
    // While the key is held, only the cursor moves; _yerlesti plays the station where it rests
    // after kYerlesmeMs.
    if (tekrar) {
        _yerlesmeBekliyor = true;
        _yerlesmeSayaci->start(kYerlesmeMs);
        return;
    }
    _cal(m_istModel.istasyon(_istSira));
}

void RadyoEkran::_komsuTusu(int adim, bool tekrar) {
    // A press soon after the previous one counts as held too: not every platform marks key repeats.
    tekrar = tekrar || _yerlesmeSayaci->isActive();
    _komsu(adim, tekrar);
    // After a single press the timer runs without the pending flag. It only marks the window in
    // which the next press counts as held, and _yerlesti then does nothing.
    if (!tekrar && _listeBoyu() > 0) _yerlesmeSayaci->start(kYerlesmeMs);
}

void RadyoEkran::_yerlesti() {
    if (_kapandi || !_yerlesmeBekliyor || _listeBoyu() == 0) return;
    _yerlesmeBekliyor = false;
    _cal(m_istModel.istasyon(std::clamp(_istSira, 0, _listeBoyu() - 1)));
}

void RadyoEkran::_oynuyorDegisti(bool oynuyor) {
    if (oynuyor) {
        _hata.clear();
        // One steady-playback timer: a later start restarts it, so an earlier play cannot reset the attempts.
        _istikrarSayaci->start(kIstikrarMs);
    } else {
        _istikrarSayaci->stop();
        _koptu();
    }
    if (gosteriliyor()) emit degisti();
}

void RadyoEkran::_koptu() {
    // Drops are ignored after close, while hidden, before any station has been played, and after a
    // user stop.
    if (_kapandi || !_oynatici || !gosteriliyor() || !_calan || _durduruldu) return;
    // An error line while the stream goes on playing is not a loss; the loss, if any, follows as a stop.
    if (oynuyor()) return;
    _istikrarSayaci->stop();
    // A wait that is already running handles this loss.
    if (_yenidenSayaci->isActive()) return;
    // The station is remembered so that _sayacBitti ignores the timer if the user has switched
    // station meanwhile.
    _bekleyenSid = _calan->sid;
    const qint64 gecen = hizmetler().clock->elapsedMs() - _sonAcilis;
    // A drop soon after opening, and not at the end of the stream, waits the tolerance and then
    // comes back here. By then the window has passed, so it counts as an attempt.
    if (gecen < kToleransMs && !_oynatici->completed()) {
        _bekleme = Bekleme::Tolerans;
        _yenidenSayaci->start(kToleransMs);
        return;
    }
    // The wait uses the attempt index capped at 4, starting from 0. The message appears from the
    // fourth attempt on.
    const int bekleme = yenidenBaglanmaBeklemesiMs(std::min(_deneme, 4), kEnUzunBeklemeSn, false);
    ++_deneme;
    if (_deneme > 3) {
        _hata = dil(QStringLiteral("Bağlantı koptu, yeniden bağlanıyor…"));
        emit degisti();
    }
    _bekleme = Bekleme::Deneme;
    _yenidenSayaci->start(bekleme);
}

void RadyoEkran::_sayacBitti() {
    // The kind is read and cleared first, so that _koptu or _cal can arm a new wait.
    const Bekleme tur = _bekleme;
    _bekleme = Bekleme::Yok;
    if (_kapandi || !gosteriliyor() || _durduruldu || !_calan || _calan->sid != _bekleyenSid) return;
    // Playback recovered during the wait, so nothing is done.
    if (oynuyor()) return;
    if (tur == Bekleme::Tolerans)
        _koptu();
    else if (tur == Bekleme::Deneme)
        _cal(*_calan, true);
}

} // namespace corvalis
