import QtQuick
import QtQuick.Controls.Basic as T
import Corvalis

// A pop-up menu in the theme: dark grey, 15-point text, the selection gradient on the current entry.
T.Menu {
    id: menu
    padding: 6
    font.family: Tema.yaziAilesi
    font.pixelSize: Tema.menuYaziBoyutu
    delegate: TemaMenuOgesi {}

    background: Rectangle {
        implicitWidth: 220
        color: Tema.menu
        radius: 8
        border.color: Tema.saydam(Tema.metin, 0.07)
    }
}
