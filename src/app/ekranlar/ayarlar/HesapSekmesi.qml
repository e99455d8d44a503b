pragma ComponentBehavior: Bound

import QtQuick
import Corvalis

// The account tab: membership information, the account change, the application version.
AyarSekmesi {
    id: t

    AyarBaslik { s: t.s; text: qsTr("Üyelik Bilgisi") }
    Tablo {
        satirlar: [[qsTr("Hesap İsmi:"), t.d.hesapBilgisi[0]],
                   [qsTr("Bitiş Tarihi:"), t.d.hesapBilgisi[1]],
                   [qsTr("Deneme:"), t.d.hesapBilgisi[2]]]
    }
    Item { width: 1; height: 14 * t.s }
    AyarDugmesi {
        yazi: qsTr("HESABI DEĞİŞTİR")
        yaziBoyutu: 14 * t.s
        odakta: t.d.icerikte && t.d.odakSatir === 0
        onOdaktaChanged: if (odakta) t.goster(this)
        basinca: function() { t.d.odakla(0, 0); t.d.hesabiDegistir() }
    }
    Item { width: 1; height: 22 * t.s }
    AyarBaslik { s: t.s; text: qsTr("Uygulama Bilgisi") }
    Tablo { satirlar: [[qsTr("Versiyon:"), t.d.surumEtiketi]] }

    // Two columns of 190 × s; the values can be selected and copied.
    component Tablo: Grid {
        id: tablo
        property var satirlar: []
        columns: 2
        Repeater {
            model: tablo.satirlar.length * 2
            delegate: Item {
                id: hucre
                required property int index
                readonly property string metin: tablo.satirlar[Math.floor(index / 2)][index % 2]
                width: 190 * t.s
                height: Math.max(etiket.implicitHeight, deger.implicitHeight) + 16 * t.s
                Text {
                    id: etiket
                    visible: hucre.index % 2 === 0
                    x: 8 * t.s
                    y: 8 * t.s
                    width: parent.width - 16 * t.s
                    text: hucre.metin
                    color: Tema.metin
                    font.bold: true
                    font.pixelSize: 14.5 * t.s
                    wrapMode: Text.Wrap
                }
                TextEdit {
                    id: deger
                    visible: hucre.index % 2 === 1
                    x: 8 * t.s
                    y: 8 * t.s
                    width: parent.width - 16 * t.s
                    text: hucre.metin
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    activeFocusOnPress: false
                    color: Tema.metin
                    selectionColor: Tema.vurgu
                    font.bold: true
                    font.pixelSize: 14.5 * t.s
                    wrapMode: TextEdit.Wrap
                }
            }
        }
    }
}
