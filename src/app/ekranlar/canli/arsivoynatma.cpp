// Catch-up in the live TV screen: a programme plays from the server's recordings in the screen's own player,
// with a seek bar over the programme; a seek outside what the stream holds opens the recording again at the
// new moment, the next programme follows at the end, and the reconnect protection covers recordings too.
#include "canliekran.h"

#include "arsiv.h"
#include "ayar.h"
#include "clock.h"
#include "dil.h"
#include "epg.h"
#include "gezgin.h"
#include "orgu.h"
#include "panel.h"
#include "player.h"
#include "rehberekran.h"
#include "tema.h"
#include "veri.h"

#include <cmath>

namespace corvalis {

namespace {
QMap<QString, QString> arsivBasliklari() {
    QMap<QString, QString> out;
    const QVariantMap ua = Panel::uaBaslikHaritasi();
    for (auto it = ua.cbegin(); it != ua.cend(); ++it)
        out.insert(it.key(), it.value().toString());
    return out;
}
} // namespace

void CanliEkran::arsivleBasla(const Program& program) {
    m_ilkArsiv = std::make_pair(m_ilkKanal, program);
}

double CanliEkran::arsivSure() const {
    return _arsiv ? double(_arsiv->bas.msecsTo(_arsiv->son)) / 1000.0 : 0;
}

QDateTime CanliEkran::arsivAn() const {
    if (!_arsiv) return {};
    if (_arsivAciliyor || _arsivBekliyor || !_oynatici || !_arsivAkisBasi.isValid()) return _arsivHedef;
    return _arsivAkisBasi.addMSecs(qint64(_oynatici->position() * 1000));
}

double CanliEkran::arsivKonum() const {
    if (!_arsiv) return 0;
    return std::clamp(double(_arsiv->bas.msecsTo(arsivAn())) / 1000.0, 0.0, arsivSure());
}

double CanliEkran::arsivSinir() const {
    if (!_arsiv) return 0;
    const double simdi = double(_arsiv->bas.msecsTo(hizmetler().clock->now())) / 1000.0;
    return std::clamp(simdi, 0.0, arsivSure());
}

QCoro::Task<> CanliEkran::_arsivBaslat(Program program) {
    if (!_oynayan || m_kapandi || !_oynaticiHazirla()) co_return;
    const Kanal k = *_oynayan;
    _arsiv = program;
    ++m_arsivNesli;
    _duraklatildi = false;
    _deneme = 0;
    _sonIlerleme = _sonAcilis = hizmetler().clock->elapsedMs();
    _sonKonum = 0;
    if (_akisAcik) {
        _akisAcik = false;
        emit altDurumDegisti();
    }
    emit oynayanDegisti();
    emit arsivDegisti();
    emit arsivKonumDegisti();
    if (!_tamEkranda) _tamEkran(true);
    _bilgiAc();
    co_await _arsivAc(k, program.bas, false);
}

QCoro::Task<> CanliEkran::_arsivAc(Kanal k, QDateTime hedef, bool dene) {
    const auto x = Veri::ornek().xtream();
    if (!_arsiv || !x || !_oynatici) co_return;
    const Program p = *_arsiv;
    const quint64 nesil = m_arsivNesli;
    _arsivHedef = hedef;
    _arsivAkisBasi = QDateTime();
    _arsivAciliyor = true;
    emit arsivKonumDegisti();
    QPointer<CanliEkran> bu(this);
    auto is = Arsiv::ornek().ac(*x, k, p, hedef, Ayar::ornek().bicim(), dene);
    const Arsiv::Acilis a = co_await std::move(is);
    const auto gecerli = [&] {
        return bu && bu->gosteriliyor() && bu->m_arsivNesli == nesil && bu->_oynayan &&
               bu->_oynayan->sid == k.sid && bu->_oynatici;
    };
    if (!gecerli()) co_return;
    switch (a.sonuc) {
    case Arsiv::Sonuc::Yok:
        // The server answered that it has no such recording: asking again would only repeat the answer.
        bildir(this, dil(QStringLiteral("Bu program arşivde yok")));
        _arsivAciliyor = false;
        _canliyaDon();
        co_return;
    case Arsiv::Sonuc::Ag:
        // No answer: the watchdog tries again with growing pauses, as for a live stream.
        _arsivAciliyor = false;
        co_return;
    case Arsiv::Sonuc::Tamam:
        break;
    }
    _arsivAkisBasi = a.akisBasi;
    const double bas = double(a.akisBasi.msecsTo(hedef)) / 1000.0;
    _sonIlerleme = _sonAcilis = hizmetler().clock->elapsedMs();
    _sonKonum = 0;
    QPointer<Player> oynatici = _oynatici.get();
    const QMap<QString, QString> basliklar = arsivBasliklari();
    _arsivBekliyor = _arsivDurdurdu = false;
    auto ac = oynatici->open(a.adres, basliklar, bas > 0.5 ? std::optional<double>(bas) : std::nullopt);
    co_await std::move(ac);
    if (!bu || !oynatici || bu->m_arsivNesli != nesil) co_return;
    bu->_arsivAciliyor = false;
    emit bu->arsivKonumDegisti();
    if (bu->gosteriliyor() && bu->_orgu) bu->_orgu->basla();
    // The address starts at a whole minute; a stream that ignored the start position is held still until
    // it has received the wanted moment, so that the picture does not show the wrong part meanwhile.
    if (bas > 0.5) {
        // Until the new stream plays, the engine still reports the old one's position and buffer.
        Clock* saat = bu->hizmetler().clock;
        const qint64 son = saat->elapsedMs() + 15000;
        while (!oynatici->playing() && saat->elapsedMs() < son) {
            auto ara = saat->delay(kArsivYoklamaMs);
            co_await std::move(ara);
            if (!bu || !oynatici || bu->m_arsivNesli != nesil) co_return;
        }
        const int sinir = int((bas + 20) * 1000);
        co_await bu->_arsivTamponaSar(nesil, bas, true, sinir);
    }
}

QCoro::Task<bool> CanliEkran::_arsivTamponaSar(quint64 nesil, double akista, bool durakla, int sinirMs) {
    QPointer<CanliEkran> bu(this);
    QPointer<Player> oynatici = _oynatici.get();
    Clock* saat = hizmetler().clock;
    const auto gecerli = [&] {
        return bu && oynatici && bu->m_arsivNesli == nesil && bu->gosteriliyor() && bu->_arsiv;
    };
    if (!gecerli()) co_return false;
    const qint64 son = saat->elapsedMs() + sinirMs;
    _arsivBekliyor = true;
    emit arsivKonumDegisti();
    bool tamam = false;
    while (true) {
        if (std::abs(oynatici->position() - akista) <= 2) {
            tamam = true;
            break;
        }
        auto oku = oynatici->engineProperty(QStringLiteral("demuxer-cache-time"));
        const std::optional<QString> okunan = co_await std::move(oku);
        if (!gecerli()) co_return false;
        bool ok = false;
        const double tampon = okunan ? okunan->toDouble(&ok) : 0;
        if (ok && std::isfinite(tampon) && tampon >= akista + 0.3) {
            oynatici->seek(akista);
            tamam = true;
            break;
        }
        if (saat->elapsedMs() >= son) break;
        if (durakla && !bu->_arsivDurdurdu && !bu->_duraklatildi) {
            oynatici->pause();
            bu->_arsivDurdurdu = true;
        }
        // Held still on purpose: the stall watchdog must not take it for a lost stream.
        bu->_sonIlerleme = saat->elapsedMs();
        auto ara = saat->delay(kArsivYoklamaMs);
        co_await std::move(ara);
        if (!gecerli()) co_return false;
    }
    bu->_arsivBeklemeBitti();
    bu->_sonIlerleme = saat->elapsedMs();
    emit bu->arsivKonumDegisti();
    co_return tamam;
}

void CanliEkran::_arsivBeklemeBitti() {
    _arsivBekliyor = false;
    if (std::exchange(_arsivDurdurdu, false) && !_duraklatildi && _oynatici) _oynatici->play();
}

QCoro::Task<> CanliEkran::_arsivDevam(Kanal k) {
    if (!_arsiv) co_return;
    const Program p = *_arsiv;
    const QDateTime an = arsivAn();
    const QDateTime simdi = hizmetler().clock->now();
    if (an.msecsTo(p.son) <= kArsivSonPayMs) {
        // The programme is over: the next one follows, from the recordings while there are any.
        QPointer<CanliEkran> bu(this);
        const quint64 nesil = m_arsivNesli;
        auto is = Epg::tum(k);
        const QList<Program> akis = co_await std::move(is);
        if (!bu || !bu->gosteriliyor() || bu->m_arsivNesli != nesil) co_return;
        std::optional<Program> sonraki;
        for (const Program& q : std::as_const(akis))
            if (q.son > p.son && q.bas >= p.son.addSecs(-60)) {
                sonraki = q;
                break;
            }
        if (sonraki &&
            (Arsiv::oynatilabilir(k, *sonraki, simdi) || Arsiv::basaSarilabilir(k, *sonraki, simdi))) {
            _arsiv = sonraki;
            ++m_arsivNesli;
            _deneme = 0;
            emit arsivDegisti();
            co_await _arsivAc(k, std::max(sonraki->bas, p.son), false);
        } else {
            _canliyaDon();
        }
        co_return;
    }
    if (an.msecsTo(simdi) <= kArsivCanliPayMs) {
        // Caught up with the broadcast: the live stream is the same picture without the server's archive.
        _canliyaDon();
        co_return;
    }
    // Anything else (a stall, an early end, an error): open again where playback was, asking the server
    // first, so that a recording it no longer has ends the catch-up instead of a loop of failing opens.
    co_await _arsivAc(k, an, true);
}

void CanliEkran::_canliyaDon() {
    if (!_arsiv) return;
    _arsiv.reset();
    _arsivAciliyor = _arsivBekliyor = _arsivDurdurdu = false;
    ++m_arsivNesli;
    emit arsivDegisti();
    emit arsivKonumDegisti();
    if (!_oynayan || m_kapandi) return;
    _duraklatildi = false;
    _deneme = 0;
    _sonIlerleme = _sonAcilis = hizmetler().clock->elapsedMs();
    _sonKonum = 0;
    emit oynayanDegisti();
    _ac(*_oynayan);
}

QCoro::Task<> CanliEkran::_arsivGit(QDateTime hedef) {
    if (!_arsiv || !_oynayan || !_oynatici) co_return;
    const Program p = *_arsiv;
    const Kanal k = *_oynayan;
    // Within the programme and no later than what has been recorded.
    const QDateTime sinir = std::min(p.son, hizmetler().clock->now()).addSecs(-2);
    hedef = std::clamp(hedef, p.bas, std::max(p.bas, sinir));
    _bilgiAc();
    const quint64 nesil = ++m_arsivNesli;
    QPointer<CanliEkran> bu(this);
    QPointer<Player> oynatici = _oynatici.get();
    if (_arsivAkisBasi.isValid() && !_arsivAciliyor && hedef >= _arsivAkisBasi) {
        const double akista = double(_arsivAkisBasi.msecsTo(hedef)) / 1000.0;
        // What the stream holds ahead: the engine's buffered end, else the position alone.
        auto oku = oynatici->engineProperty(QStringLiteral("demuxer-cache-time"));
        const std::optional<QString> okunan = co_await std::move(oku);
        if (!bu || !oynatici || bu->m_arsivNesli != nesil) co_return;
        bool ok = false;
        double tampon = okunan ? okunan->toDouble(&ok) : 0;
        if (!ok || !std::isfinite(tampon)) tampon = 0;
        tampon = std::max(tampon, oynatici->position());
        bool sarildi = false;
        if (akista <= tampon - 0.3) {
            bu->_arsivBeklemeBitti();
            oynatici->seek(akista);
            sarildi = true;
        } else if (akista <= tampon + kArsivBekleSn) {
            // Just beyond what has arrived: sooner there on this stream than on a new one.
            bu->_arsivHedef = hedef;
            const int sinir = int((akista - tampon + 5) * 1000);
            auto bekle = bu->_arsivTamponaSar(nesil, akista, false, sinir);
            sarildi = co_await std::move(bekle);
            if (!bu || !oynatici || bu->m_arsivNesli != nesil) co_return;
        }
        if (sarildi) {
            bu->_arsivHedef = hedef;
            bu->_sonIlerleme = bu->hizmetler().clock->elapsedMs();
            emit bu->arsivKonumDegisti();
            // A stream that cannot seek there stays where it was: then the recording is opened anew.
            bu->hizmetler().clock->singleShot(
                kArsivSarmaDenetimMs, bu, [bu, oynatici, nesil, akista, hedef, k] {
                    if (!bu || !oynatici || bu->m_arsivNesli != nesil || !bu->gosteriliyor()) return;
                    if (std::abs(oynatici->position() - akista) > 5) bu->_arsivAc(k, hedef, false);
                });
            co_return;
        }
    }
    _sonIlerleme = _sonAcilis = hizmetler().clock->elapsedMs();
    _sonKonum = 0;
    _deneme = 0;
    co_await _arsivAc(k, hedef, false);
}

bool CanliEkran::_arsivTusu(int key) {
    switch (key) {
    case Qt::Key_Left:
        arsivSar(-10);
        return true;
    case Qt::Key_Right:
        arsivSar(10);
        return true;
    case Qt::Key_Down:
        arsivSar(-60);
        return true;
    case Qt::Key_Up:
        arsivSar(60);
        return true;
    case Qt::Key_L:
        _canliyaDon();
        return true;
    default:
        return false;
    }
}

int CanliEkran::akisArsivDurumu(int i) const {
    const QList<Program>& l = _akisOnbellegi().programlar;
    if (!_oynayan || i < 0 || i >= l.size()) return 0;
    const Program& p = l.at(i);
    const QDateTime simdi = hizmetler().clock->now();
    if (Arsiv::oynatilabilir(*_oynayan, p, simdi)) return 1;
    if (Arsiv::basaSarilabilir(*_oynayan, p, simdi)) return 2;
    return 0;
}

void CanliEkran::akisProgramiOynat(int i) {
    const QList<Program> l = _akisOnbellegi().programlar;
    if (i < 0 || i >= l.size()) return;
    if (akisArsivDurumu(i) > 0) _arsivBaslat(l.at(i));
}

QCoro::Task<> CanliEkran::_rehberAc() {
    QPointer<CanliEkran> bu(this);
    auto is = gezgin()->itVeBekle(new RehberEkran(true));
    const QVariantMap secim = (co_await std::move(is)).toMap();
    if (!bu || !bu->gosteriliyor()) co_return;
    const QString sid = secim.value(QStringLiteral("sid")).toString();
    if (sid.isEmpty()) co_return;
    if (!bu->_konumla(sid, bu->katId())) {
        bildir(bu, dil(QStringLiteral("Kanal listede yok")));
        co_return;
    }
    emit bu->secimDegisti();
    if (secim.contains(QStringLiteral("program")))
        bu->m_ilkArsiv = std::make_pair(sid, secim.value(QStringLiteral("program")).value<Program>());
    bu->_oynat();
    bu->_gorunurYap();
}

} // namespace corvalis
