import QtQuick
import Corvalis

// The parental lock tab: the settings password and the adult content switch.
AyarSekmesi {
    id: t

    AyarBaslik { s: t.s; text: qsTr("Ebeveyn kilidi") }
    Text {
        width: parent.width
        text: Dil.doldur(qsTr("Ayarlar şifresi: {0}"), [Ayar.sifreVar ? qsTr("var") : qsTr("yok")])
        color: Tema.metin
        font.bold: true
        font.pixelSize: 15 * t.s
        wrapMode: Text.Wrap
    }
    AyarAciklama { s: t.s; text: qsTr("Şifre varsa Ayarlar açılırken ve yetişkin içerik açılırken sorulur.") }
    Item { width: 1; height: 6 * t.s }
    Flow {
        width: parent.width
        spacing: 12 * t.s
        // Flow has one spacing; the line gap of 10 × s comes from the buttons' own margin.
        AyarDugmesi {
            yazi: Ayar.sifreVar ? qsTr("Şifreyi değiştir") : qsTr("Şifre belirle")
            yaziBoyutu: 14 * t.s
            odakta: t.d.icerikte && t.d.odakSatir === 0 && t.d.odakSutun === 0
            onOdaktaChanged: if (odakta) t.goster(this)
            basinca: function() { t.d.odakla(0, 0); t.d.sifreBelirle() }
        }
        AyarDugmesi {
            visible: Ayar.sifreVar
            yazi: qsTr("Şifreyi kaldır")
            yaziBoyutu: 14 * t.s
            odakta: t.d.icerikte && t.d.odakSatir === 0 && t.d.odakSutun === 1
            onOdaktaChanged: if (odakta) t.goster(this)
            basinca: function() { t.d.odakla(0, 1); t.d.sifreKaldir() }
        }
    }
    Item { width: 1; height: 22 * t.s }
    AyarAnahtar {
        s: t.s
        baslik: qsTr("Yetişkin içeriği göster")
        altBaslik: qsTr("Kapalıyken adında XXX / 18+ / Adult / Yetişkin geçen kategoriler Kanallar, Film, Dizi ve Radyo'da gizlenir.")
        deger: Ayar.yetiskin
        odakta: t.d.icerikte && t.d.odakSatir === 1
        onOdaktaChanged: if (odakta) t.goster(this)
        onDegistir: (yeni) => { t.d.odakla(1, 0); t.d.yetiskinSec(yeni) }
    }
}
