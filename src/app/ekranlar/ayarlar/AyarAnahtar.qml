import QtQuick
import Corvalis

// A switch row: bold title, grey subtitle, the switch at the end. The switch shows `deger` only; a press asks
// for the opposite through degistir (the owner decides whether it changes).
Item {
    id: anahtar
    property string baslik
    property string altBaslik
    property bool deger: false
    property bool odakta: false
    property real s: 1
    signal degistir(bool yeni)

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(yazilar.implicitHeight, dugme.height) + 16 * s

    Rectangle {
        anchors.fill: parent
        radius: 8 * anahtar.s
        color: fare.containsMouse ? Tema.saydam(Tema.metin, 0x1a / 255) : "transparent"
        border.width: anahtar.odakta ? 2 : 0
        border.color: Tema.metin
    }

    Column {
        id: yazilar
        x: 10 * anahtar.s
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - dugme.width - 40 * anahtar.s
        spacing: 3 * anahtar.s
        Text {
            width: parent.width
            text: anahtar.baslik
            color: Tema.metin
            font.bold: true
            font.pixelSize: 15 * anahtar.s
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: anahtar.altBaslik
            color: Tema.soluk
            font.pixelSize: 12.5 * anahtar.s
            wrapMode: Text.Wrap
        }
    }

    Rectangle {
        id: dugme
        anchors.right: parent.right
        anchors.rightMargin: 10 * anahtar.s
        anchors.verticalCenter: parent.verticalCenter
        width: 46 * anahtar.s
        height: 26 * anahtar.s
        radius: height / 2
        color: anahtar.deger ? Tema.vurgu : Tema.saydam(Tema.metin, 0x44 / 255)
        Behavior on color { ColorAnimation { duration: Tema.isikGecisi } }
        Rectangle {
            width: parent.height - 6 * anahtar.s
            height: width
            radius: width / 2
            y: 3 * anahtar.s
            x: anahtar.deger ? parent.width - width - 3 * anahtar.s : 3 * anahtar.s
            color: Tema.metin
            Behavior on x { NumberAnimation { duration: Tema.isikGecisi } }
        }
    }

    MouseArea {
        id: fare
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: anahtar.degistir(!anahtar.deger)
    }

    Accessible.role: Accessible.CheckBox
    Accessible.name: baslik
    Accessible.checked: deger
}
