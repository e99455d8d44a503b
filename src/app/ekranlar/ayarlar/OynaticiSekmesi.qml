pragma ComponentBehavior: Bound

import QtQuick
import Corvalis

// The player tab: live stream format, picture fit, buffer size, hardware decoding.
AyarSekmesi {
    id: t

    function odakSutun(satir) { return t.d.icerikte && t.d.odakSatir === satir ? t.d.odakSutun : -1 }

    AyarBaslik { s: t.s; text: qsTr("Oynatıcı") }
    AyarAciklama { s: t.s; text: qsTr("Değişiklikler bir sonraki açılan kanal / filmde geçerli olur.") }
    Bosluk { boy: 10 }

    Etiket { text: qsTr("Canlı yayın biçimi") }
    Bosluk { boy: 6 }
    AyarSecenekler {
        s: t.s
        liste: [{ "deger": "ts", "ad": qsTr("MPEG-TS (önerilen)") }, { "deger": "m3u8", "ad": "HLS (m3u8)" }]
        secili: Ayar.bicim
        odakSutun: t.odakSutun(0)
        onOdakSutunChanged: if (odakSutun >= 0) t.goster(this)
        onSec: (deger, sira) => { t.d.odakla(0, sira); t.d.bicimSec(deger) }
    }
    AyarAciklama { s: t.s; text: qsTr("Kanallar donuyor ya da açılmıyorsa diğer biçimi deneyin.") }
    Bosluk { boy: 14 }

    Etiket { text: qsTr("Görüntü oranı") }
    Bosluk { boy: 6 }
    AyarSecenekler {
        s: t.s
        liste: [{ "deger": "sigdir", "ad": qsTr("Sığdır (oranı koru)") },
                { "deger": "doldur", "ad": qsTr("Doldur (kırp)") },
                { "deger": "uzat", "ad": qsTr("Ekrana yay") }]
        secili: Ayar.oran
        odakSutun: t.odakSutun(1)
        onOdakSutunChanged: if (odakSutun >= 0) t.goster(this)
        onSec: (deger, sira) => { t.d.odakla(1, sira); t.d.oranSec(deger) }
    }
    AyarAciklama { s: t.s; text: qsTr("İzlerken O tuşuyla da değiştirilir.") }
    Bosluk { boy: 14 }

    Etiket { text: qsTr("Tampon") }
    Bosluk { boy: 6 }
    AyarSecenekler {
        s: t.s
        liste: [{ "deger": 16, "ad": qsTr("Düşük") }, { "deger": 32, "ad": qsTr("Normal") },
                { "deger": 64, "ad": qsTr("Yüksek") }, { "deger": 128, "ad": qsTr("Çok yüksek") }]
        secili: Ayar.tampon
        odakSutun: t.odakSutun(2)
        onOdakSutunChanged: if (odakSutun >= 0) t.goster(this)
        onSec: (deger, sira) => { t.d.odakla(2, sira); t.d.tamponSec(deger) }
    }
    AyarAciklama { s: t.s; text: qsTr("Bağlantı yavaşsa ve görüntü takılıyorsa yükseltin (daha çok bellek kullanır).") }
    Bosluk { boy: 8 }

    AyarAnahtar {
        s: t.s
        baslik: qsTr("Donanım hızlandırma")
        altBaslik: qsTr("Ekran kartıyla çözme. Siyah ekran, yeşil görüntü ya da takılma olursa kapatın.")
        deger: Ayar.donanim
        odakta: t.odakSutun(3) >= 0
        onOdaktaChanged: if (odakta) t.goster(this)
        onDegistir: (yeni) => { t.d.odakla(3, 0); t.d.donanimSec(yeni) }
    }

    component Bosluk: Item {
        property real boy: 0
        width: 1
        height: boy * t.s
    }
    component Etiket: Text {
        color: Tema.metin
        font.bold: true
        font.pixelSize: 15 * t.s
    }
}
