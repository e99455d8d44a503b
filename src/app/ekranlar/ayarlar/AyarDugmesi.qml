import QtQuick
import Corvalis

// The primary button at the start of its line, with a ring while the keyboard cursor is on it.
Item {
    id: dugme
    property alias yazi: ic.yazi
    property alias yaziBoyutu: ic.yaziBoyutu
    property alias basinca: ic.basinca
    property bool odakta: false

    implicitWidth: ic.implicitWidth
    implicitHeight: ic.implicitHeight
    width: implicitWidth
    height: implicitHeight

    KirmiziDugme {
        id: ic
        anchors.fill: parent
        activeFocusOnTab: false
        scale: dugme.odakta || isik ? 1.05 : 1.0
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -4
        radius: 9
        color: "transparent"
        border.width: 2
        border.color: Tema.metin
        visible: dugme.odakta
    }
}
