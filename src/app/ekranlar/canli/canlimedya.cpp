// The live TV screen as the desktop's media controls see it: the channel that plays, pause, zapping, volume;
// during catch-up the programme, with its position and length.
#include "canliekran.h"
#include "dil.h"

namespace corvalis {

MedyaDurumu CanliEkran::medyaDurumu() const {
    MedyaDurumu d;
    d.oynatici = _oynatici.get();
    if (!_oynayan) return d;
    d.hal = _duraklatildi ? MedyaDurumu::Hal::Duraklatildi : MedyaDurumu::Hal::Oynuyor;
    d.kimlik = QStringLiteral("canli/") + _oynayan->sid;
    d.baslik = _oynayan->ad;
    d.altBaslik = dil(QStringLiteral("Canlı TV"));
    d.resim = _oynayan->logo;
    d.sonrakiVar = d.oncekiVar = kanalSayisi() > 0;
    if (_arsiv) {
        d.kimlik += QStringLiteral("/arsiv/") + QString::number(_arsiv->bas.toSecsSinceEpoch());
        d.baslik = _arsiv->ad;
        d.altBaslik = _oynayan->ad;
        d.sarilabilir = true;
        d.sure = arsivSure();
        d.konumFarki = arsivKonum() - (_oynatici ? _oynatici->position() : 0);
    }
    return d;
}

void CanliEkran::medyaOynatDuraklat() {
    _duraklat();
}

void CanliEkran::medyaAdim(int adim) {
    _kanalDegis(adim);
}

void CanliEkran::medyaSes(double ses) {
    sesAyarla(ses);
}

void CanliEkran::medyaKonum(double saniye) {
    if (_arsiv) arsivKonumla(saniye);
}

} // namespace corvalis
