// The radio screen as the desktop's media controls see it: the station, stop and start, the neighbouring
// stations, volume.
#include "ayar.h"
#include "dil.h"
#include "player.h"
#include "radyoekran.h"

namespace corvalis {

MedyaDurumu RadyoEkran::medyaDurumu() const {
    MedyaDurumu d;
    d.oynatici = _oynatici.get();
    d.sonrakiVar = d.oncekiVar = _listeBoyu() > 0;
    if (!_calan) return d;
    // A stopped station shows as paused, as on the screen: play starts it again.
    d.hal = _durduruldu ? MedyaDurumu::Hal::Duraklatildi : MedyaDurumu::Hal::Oynuyor;
    d.kimlik = QStringLiteral("radyo/") + _calan->sid;
    d.baslik = _calan->ad;
    d.altBaslik = dil(QStringLiteral("Radyo"));
    d.resim = _calan->logo;
    return d;
}

void RadyoEkran::medyaOynatDuraklat() {
    // A station that is still connecting (or reconnecting) counts as playing: a pause stops it.
    if (_calan && !_durduruldu)
        _durdur();
    else
        _duraklat();
}

void RadyoEkran::medyaAdim(int adim) {
    _komsu(adim);
}

void RadyoEkran::medyaSes(double ses) {
    // As the volume slider: the new volume is kept.
    sesKaydir(ses);
    sesBirak();
}

} // namespace corvalis
