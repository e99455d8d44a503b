import QtQuick
import Corvalis

// The series page: the detail frame with the main button, and under it the season tabs and the episodes of
// the selected season.
EkranGorunumu {
    id: ekran
    required property DiziDetay d

    Iskelet {
        id: iskelet
        objectName: "iskelet"
        anchors.fill: parent
        afis: ekran.d.afis
        bilgi: ekran.d.bilgi
        dugmeler: ekran.d.dugmeler
        yukleniyor: ekran.d.yukleniyor
        hata: ekran.d.hata
        tekrarVar: ekran.d.tekrarVar
        alt: ekran.d.altVar
        onDugmeBasildi: (sira) => ekran.d.dugmeBas(sira)
        onTekrarIstendi: ekran.d.yukle()
    }

    BolumlerAlani {
        parent: iskelet.altAlani
        anchors.fill: parent
        visible: ekran.d.altVar
        d: ekran.d
        iskelet: iskelet
        s: iskelet.s
    }
}
