/*
 * Start-up, closing, mode switches and pointer handling of the live TV screen. The constructor
 * wires timers, created lazily by _zamanlayici, and internal signals so that guide, archive and
 * layout changes reach the info line and the channel column. gosterildi picks the first channel,
 * starts the periodic refresh and the reconnect protection. _kapanis runs once, guarded by
 * m_kapandi, whether the screen stops showing or is destroyed: it stops the timers, releases the
 * player and leaves full screen. The info box and the list overlay hide on single-shot timers that
 * pointer activity and mode changes restart.
 */
#include "canliekran.h"

#include "clock.h"
#include "dil.h"
#include "duzen.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "orgu.h"
#include "pencere.h"
#include "player.h"
#include "tema.h"
#include "veri.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace corvalis {

CanliEkran::CanliEkran(QString ilkKanal, QString ilkKategori, QObject* parent)
    : Ekran(parent), m_ilkKanal(std::move(ilkKanal)), m_ilkKategori(std::move(ilkKategori)),
      m_kanalModeli(new KanalModeli(this)) {
    // The stamps start at now, so elapsed-time checks made soon after construction do not see a
    // gap measured from zero.
    const qint64 simdi = hizmetler().clock->elapsedMs();
    _sonIlerleme = _sonAcilis = _sonKisaAkis = simdi;
    // Hiding the screen, not only destroying it, releases the player; m_kapandi makes the
    // destructor's later call do nothing.
    connect(this, &Ekran::gosteriliyorChanged, this, [this] {
        if (!gosteriliyor()) _kapanis();
    });
    // The info box hides by itself only in full screen; in list mode the timeout leaves it as it
    // is.
    connect(_zamanlayici(_bilgiSayaci, true), &Timer::timeout, this, [this] {
        if (gosteriliyor() && _tamEkranda && _bilgiGorunur) {
            _bilgiGorunur = false;
            emit modDegisti();
        }
    });
    connect(_zamanlayici(_gizleSayaci, true), &Timer::timeout, this, &CanliEkran::_listeGizle);
    connect(_zamanlayici(_numaraSayaci, true), &Timer::timeout, this, &CanliEkran::_numaraBitti);
    // Fires once held zap keys stop; only then does the channel under the cursor start playing.
    connect(_zamanlayici(m_yerlesmeSayaci, true), &Timer::timeout, this, [this] {
        if (gosteriliyor()) _oynat();
    });
    // Each of these changes the info line, and bilgiDegisti in turn refreshes the progress, so one
    // emit updates both.
    connect(this, &CanliEkran::kisaAkisDegisti, this, &CanliEkran::bilgiDegisti);
    connect(this, &CanliEkran::tazelendi, this, &CanliEkran::bilgiDegisti);
    connect(this, &CanliEkran::arsivDegisti, this, &CanliEkran::bilgiDegisti);
    connect(this, &CanliEkran::akisDegisti, this, &CanliEkran::bilgiDegisti);
    connect(this, &CanliEkran::bilgiDegisti, this, &CanliEkran::bilgiIlerlemeDegisti);
    // The position moves many times a second while a recording plays: only the progress follows it.
    connect(this, &CanliEkran::arsivKonumDegisti, this, &CanliEkran::bilgiIlerlemeDegisti);
    // A layout change anywhere (this screen, the settings) invalidates the kept positions of the column.
    connect(&Duzen::ornek(), &Duzen::degisti, this, [this] {
        // Marks the kept positions stale so that the next build of the column recomputes them.
        m_hamGecerli = false;
        m_kanalModeli->favorilerDegisti();
    });
}

CanliEkran::~CanliEkran() {
    _kapanis();
}

QUrl CanliEkran::gorunum() const {
    return gorunumAdresi("ekranlar/canli/CanliEkranGorunumu.qml");
}

// Creates the timer on first use, owned by the caller's unique_ptr; later calls return the same
// timer and set its single-shot flag again.
Timer* CanliEkran::_zamanlayici(std::unique_ptr<Timer>& t, bool tek) {
    if (!t) t = hizmetler().clock->createTimer(this);
    t->setSingleShot(tek);
    return t.get();
}

// A timer that was never created needs no stopping.
void CanliEkran::_zamanlayiciDurdur(std::unique_ptr<Timer>& t) {
    if (t) t->stop();
}

void CanliEkran::gosterildi() {
    _kategorileriKur();
    // An explicit start channel wins over the last watched one stored in the layout.
    const QString s = !m_ilkKanal.isEmpty() ? m_ilkKanal : Duzen::ornek().sonKanal.value_or(QString());
    bool basladi = false;
    if (!s.isEmpty()) {
        std::optional<QString> tercih;
        // The preferred category counts only with an explicit start channel; the stored last
        // channel is looked for without one.
        if (!m_ilkKanal.isEmpty() && !m_ilkKategori.isEmpty()) tercih = m_ilkKategori;
        if (_konumla(s, tercih)) {
            _oynat();
            basladi = true;
        }
    }
    // Fallback: the first category with any visible channel; playback starts only if the built
    // column has channels.
    if (!basladi) {
        for (int i = 0; i < _kategoriler.size(); ++i) {
            if (!Duzen::ornek().kanalYerleri(_kategoriler.at(i).id, m_gorunur).isEmpty()) {
                _katSira = i;
                _kanalSira = 0;
                break;
            }
        }
        _kanallariKur();
        if (kanalSayisi() > 0) _oynat();
    }
    // A screen opened at a given channel goes straight to full screen.
    if (!m_ilkKanal.isEmpty()) {
        _tamEkranda = true;
        emit modDegisti();
    }
    auto* tazele = _zamanlayici(_tazeleSayaci, false);
    connect(tazele, &Timer::timeout, this, [this] {
        if (!gosteriliyor()) return;
        emit tazelendi();
        _epgTazele();
    });
    tazele->start(kTazeleMs);
    _kopmaKorumasiKur();
    _gorunurYap();
    _listeUyandir();
    emit secimDegisti();
    Medya::ornek().ekle(this, this);
}

// Runs from both the visibility handler and the destructor; only the first call acts.
void CanliEkran::_kapanis() {
    if (m_kapandi) return;
    m_kapandi = true;
    for (auto* t : {&_numaraSayaci, &_bilgiSayaci, &_goruntuSayaci, &_tazeleSayaci, &_gizleSayaci,
                    &_bekciSayaci, &m_yerlesmeSayaci})
        _zamanlayiciDurdur(*t);
    if (m_tekTiklama) m_tekTiklama->stop();
    // Disconnected before release so that no end or error handlers run for the released player.
    disconnect(_bittiDinleyici);
    disconnect(_hataDinleyici);
    if (_orgu) _orgu->birak();
    if (_oynatici) {
        _oynatici->release();
        _oynatici.reset();
        emit oynaticiDegisti();
    }
    // The window leaves full screen in either mode.
    Pencere::ornek().tamEkran(false);
}

// Modes and overlays.

QCoro::Task<> CanliEkran::_tamEkran(bool acik) {
    // State and signal change first, so the view switches before the window's own switch is
    // awaited.
    _tamEkranda = acik;
    emit modDegisti();
    if (acik)
        _bilgiAc();
    else
        _listeUyandir();
    QPointer<CanliEkran> bu(this);
    // The screen may be destroyed during the await; bu guards the focus request after it.
    co_await Pencere::ornek().tamEkran(acik);
    if (bu && bu->gosteriliyor()) emit bu->odakIstegi();
}

void CanliEkran::_bilgiAc() {
    auto* t = _zamanlayici(_bilgiSayaci, true);
    t->stop();
    if (!_bilgiGorunur) {
        _bilgiGorunur = true;
        emit modDegisti();
    }
    t->start(kBilgiMs);
}

void CanliEkran::_listeUyandir() {
    auto* t = _zamanlayici(_gizleSayaci, true);
    t->stop();
    if (_listeGizli && gosteriliyor()) {
        _listeGizli = false;
        emit modDegisti();
    }
    t->start(kGizleMs);
}

// The list hides only when nothing uses it: no move mode, guide panel, search focus or open
// pop-up, and this screen on top of the navigator.
bool CanliEkran::_listeGizlenebilir() const {
    const bool ustte = gezgin()->ust() == this;
    return !_tasiyor && !_akisAcik && !_aramaOdakta && m_acikPencereler == 0 && ustte;
}

void CanliEkran::_listeGizle() {
    if (!gosteriliyor() || _tamEkranda) return;
    if (_listeGizlenebilir()) {
        if (!_listeGizli) {
            _listeGizli = true;
            emit modDegisti();
        }
        return;
    }
    // When it cannot hide yet, it tries again after another kGizleMs.
    _gizleSayaci->start(kGizleMs);
}

QString CanliEkran::_saat() const {
    return hizmetler().clock->now().toString(QStringLiteral("HH:mm"));
}

// Pointer.

void CanliEkran::setFareIceride(bool v) {
    if (_fareIceride == v) return;
    _fareIceride = v;
    emit modDegisti();
}

void CanliEkran::fareHareketi() {
    if (!_tamEkranda) _listeUyandir();
}

void CanliEkran::fareUzerinde() {
    if (!_tamEkranda)
        _listeUyandir();
    else if (!_bilgiGorunur)
        _bilgiAc();
}

void CanliEkran::_tekTiklamaErtele(std::function<void()> eylem) {
    if (m_tekTiklama) m_tekTiklama->stop();
    // Waiting the platform's double-click interval lets resimCiftTiklandi cancel the pending
    // click; with 400 ms, a second click at 250 ms stops m_tekTiklama before it fires.
    const int aralik = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    m_tekTiklama = hizmetler().clock->singleShot(aralik, this, std::move(eylem));
}

void CanliEkran::resimTiklandi() {
    if (_tasiyor) return;
    if (_tamEkranda) {
        _bilgiAc();
        return;
    }
    // In list mode the click waits: a second click makes it a double click, which acts alone.
    _tekTiklamaErtele([this] {
        // Checked again because the state may have changed during the wait.
        if (gosteriliyor() && !_tamEkranda && !_tasiyor) _tamEkran(true);
    });
}

void CanliEkran::resimCiftTiklandi() {
    if (m_tekTiklama) m_tekTiklama->stop();
    _tamEkran(!_tamEkranda);
}

// Back undoes one layer at a time: guide panel, then move mode, then full screen; only plain list
// mode closes the screen.
void CanliEkran::geriIstegi() {
    if (!_tamEkranda && !_tasiyor && !_akisAcik) {
        kapat();
        return;
    }
    if (_akisAcik) {
        _akisAcik = false;
        emit altDurumDegisti();
    } else if (_tasiyor) {
        _tasiBitir();
    } else {
        _tamEkran(false);
    }
}

QCoro::Task<bool> CanliEkran::geriIzni() {
    // Navigation is allowed only when there is nothing to undo; otherwise one layer is undone and
    // it is refused.
    if (!_tamEkranda && !_tasiyor && !_akisAcik) co_return true;
    geriIstegi();
    co_return false;
}

void CanliEkran::pencereAcildi() {
    ++m_acikPencereler;
    emit altDurumDegisti();
}

void CanliEkran::pencereKapandi() {
    // Clamped at zero so an unmatched close cannot leave the count below zero, which would keep
    // the list from ever hiding.
    m_acikPencereler = std::max(0, m_acikPencereler - 1);
    emit altDurumDegisti();
    // After a pop-up closes, the screen's focus owner takes the keyboard back.
    emit odakIstegi();
}

void CanliEkran::setAramaOdakta(bool v) {
    if (_aramaOdakta == v) return;
    _aramaOdakta = v;
    emit altDurumDegisti();
}

} // namespace corvalis
