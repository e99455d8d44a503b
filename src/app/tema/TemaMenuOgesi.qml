import QtQuick
import QtQuick.Controls.Basic as T
import Corvalis

// An entry of TemaMenu.
T.MenuItem {
    id: oge
    implicitHeight: 36
    leftPadding: 14
    rightPadding: 14
    font.family: Tema.yaziAilesi
    font.pixelSize: Tema.menuYaziBoyutu

    contentItem: Text {
        text: oge.text
        textFormat: Text.PlainText
        font: oge.font
        color: oge.enabled ? Tema.metin : Tema.soluk
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 6
        gradient: SecimGradyani {}
        visible: oge.highlighted
    }
}
