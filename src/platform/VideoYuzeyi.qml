import QtQuick
import Corvalis.Video

// A player's picture on a black page, fitted by `oran`, with the subtitle text the screen places.
Item {
    id: kok
    property alias player: cizici.player
    property alias oran: cizici.oran
    property alias donanim: cizici.donanim
    readonly property alias cizici: cizici
    readonly property string altyazi: cizici.player ? cizici.player.subtitleText : ""
    property real altyaziBoyutu: 34
    property real altyaziAlt: 36
    property real altyaziYan: 40
    property real altyaziSatir: 1.3

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    VideoCizici {
        id: cizici
        anchors.fill: parent
    }

    Rectangle {
        objectName: "altyaziKutusu"
        visible: kok.altyazi.length > 0
        color: "#99000000"
        radius: 4
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: kok.altyaziAlt
        width: metin.width + 16
        height: metin.height + 8

        Text {
            id: metin
            objectName: "altyaziMetni"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, kok.width - 2 * kok.altyaziYan - 16)
            text: kok.altyazi
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: kok.altyaziBoyutu
            lineHeight: kok.altyaziSatir
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
