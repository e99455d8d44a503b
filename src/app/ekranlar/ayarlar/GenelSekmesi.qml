pragma ComponentBehavior: Bound

import QtQuick
import Corvalis

// The general tab: interface language, picture cache, list layout reset.
AyarSekmesi {
    id: t

    AyarBaslik { s: t.s; text: qsTr("Genel") }
    Etiket { text: t.d.dilBasligi }
    Item { width: 1; height: 6 * t.s }
    AyarSecenekler {
        s: t.s
        liste: t.d.diller
        secili: Ayar.arayuzDili
        odakSutun: t.d.icerikte && t.d.odakSatir === 0 ? t.d.odakSutun : -1
        onOdakSutunChanged: if (odakSutun >= 0) t.goster(this)
        onSec: (deger, sira) => { t.d.odakla(0, sira); t.d.dilSec(deger) }
    }
    Item { width: 1; height: 28 * t.s }

    Etiket { text: qsTr("Resim önbelleği") }
    AyarAciklama { s: t.s; text: qsTr("Afiş ve logolar yanlış / eski görünüyorsa temizleyin.") }
    Item { width: 1; height: 6 * t.s }
    AyarDugmesi {
        yazi: qsTr("Önbelleği temizle")
        yaziBoyutu: 14 * t.s
        odakta: t.d.icerikte && t.d.odakSatir === 1
        onOdaktaChanged: if (odakta) t.goster(this)
        basinca: function() { t.d.odakla(1, 0); t.d.onbellekTemizle() }
    }
    Item { width: 1; height: 22 * t.s }

    Etiket { text: qsTr("Liste düzeni") }
    AyarAciklama { s: t.s; text: qsTr("Kategori ve kanal sırası, gizlenen / silinen kanallar ve favoriler ilk haline döner.") }
    Item { width: 1; height: 6 * t.s }
    AyarDugmesi {
        yazi: qsTr("Düzeni sıfırla")
        yaziBoyutu: 14 * t.s
        odakta: t.d.icerikte && t.d.odakSatir === 2
        onOdaktaChanged: if (odakta) t.goster(this)
        basinca: function() { t.d.odakla(2, 0); t.d.duzenSifirla() }
    }

    component Etiket: Text {
        width: parent ? parent.width : implicitWidth
        color: Tema.metin
        font.bold: true
        font.pixelSize: 15 * t.s
        wrapMode: Text.Wrap
    }
}
