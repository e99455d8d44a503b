// The on-demand player as the desktop's media controls see it: the title or episode, its length and
// position, play and pause, the neighbouring items of the play list, seeking, volume and speed.
#include "oynaticiekran.h"

#include <cmath>

namespace corvalis {

MedyaDurumu OynaticiEkran::medyaDurumu() const {
    MedyaDurumu d;
    const Parca& parca = _parcalar.at(_i);
    d.oynatici = _p.get();
    d.kimlik = QStringLiteral("oynatici/%1/").arg(_i) + parca.anahtar;
    // An episode shows its own line as the title, under the series' name.
    const bool bolum = !parca.altBaslik.isEmpty();
    d.baslik = bolum ? parca.altBaslik : parca.baslik;
    d.altBaslik = bolum ? parca.baslik : QString();
    d.resim = parca.resim;
    if (_bitti || !_hata.isEmpty())
        d.hal = MedyaDurumu::Hal::Durdu;
    else if (_p->playing() || _p->buffering())
        d.hal = MedyaDurumu::Hal::Oynuyor;
    else
        d.hal = MedyaDurumu::Hal::Duraklatildi;
    d.sonrakiVar = _sonrakiVar();
    d.oncekiVar = _i > 0;
    d.sarilabilir = true;
    d.hiz = _hiz;
    d.enAzHiz = hizAdimlari().constFirst();
    d.enCokHiz = hizAdimlari().constLast();
    return d;
}

void OynaticiEkran::medyaOynatDuraklat() {
    // After the end or an error, play starts the item again as the message box's button does.
    if (_bitti || !_hata.isEmpty())
        mesajDugmesi();
    else
        _oynatDuraklat();
}

void OynaticiEkran::medyaAdim(int adim) {
    if (adim > 0)
        _sonraki();
    else if (_i > 0)
        _git(_i - 1);
}

void OynaticiEkran::medyaSes(double ses) {
    sesAyarla(ses);
}

void OynaticiEkran::medyaKonum(double saniye) {
    _sar(saniye - _p->position());
}

void OynaticiEkran::medyaHiz(double hiz) {
    // The nearest of the speed steps, so that the speed menu and keys go on from a step.
    const QList<double>& adimlar = hizAdimlari();
    double secilen = adimlar.constFirst();
    for (double a : adimlar)
        if (std::abs(a - hiz) < std::abs(secilen - hiz)) secilen = a;
    if (secilen != _hiz) _hizAyarla(secilen);
}

} // namespace corvalis
