import QtQuick
import Corvalis

// The movie page: the detail frame with the play buttons.
EkranGorunumu {
    id: ekran
    required property FilmDetay d

    Iskelet {
        objectName: "iskelet"
        anchors.fill: parent
        afis: ekran.d.afis
        bilgi: ekran.d.bilgi
        dugmeler: ekran.d.dugmeler
        yukleniyor: ekran.d.yukleniyor
        onDugmeBasildi: (sira) => ekran.d.dugmeBas(sira)
    }
}
