import QtQuick
import Corvalis

// Draws the floating notice over everything else in the window; passes every pointer event through.
Item {
    id: katman
    anchors.fill: parent
    z: 1000

    Rectangle {
        id: kutu
        objectName: "bildirim"
        width: Math.min(420, katman.width - 32)
        height: yazi.implicitHeight + 26
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 36
        radius: 12
        color: Tema.bildirimYuzeyi
        border.color: Tema.saydam(Tema.metin, 0.10)
        visible: Bildirim.gorunur

        Text {
            id: yazi
            objectName: "bildirimYazisi"
            anchors.centerIn: parent
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: Bildirim.metin
            color: Tema.metin
            font.pixelSize: 15
        }

        NumberAnimation {
            id: giris
            target: kutu
            property: "opacity"
            from: 0
            to: 1
            duration: 150
        }
    }

    // A new notice replaces the shown one at once and comes in from nothing.
    Connections {
        target: Bildirim
        function onDegisti() { if (Bildirim.gorunur) giris.restart() }
    }
}
