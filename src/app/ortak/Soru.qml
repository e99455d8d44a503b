import QtQuick
import Corvalis

// The modal yes/no question: a dimmed window with a centred box.
EkranGorunumu {
    id: soru
    required property var d
    readonly property real s: Math.max(0.6, Math.min(2.0, width / 1280))

    Rectangle {
        anchors.fill: parent
        color: "#99000000"
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onClicked: soru.d.yanitla(false)
        }
    }

    Rectangle {
        id: kutu
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 460 * soru.s)
        height: icerik.implicitHeight + 48 * soru.s
        radius: 14 * soru.s
        color: "#1c1c22"
        border.color: "#33ffffff"
        MouseArea { anchors.fill: parent } // a click inside is not a click outside

        Column {
            id: icerik
            anchors.centerIn: parent
            width: parent.width - 48 * soru.s
            spacing: 22 * soru.s

            Text {
                width: parent.width
                text: soru.d.metin
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "white"
                font.pixelSize: 19 * soru.s
                font.bold: true
            }
            Row {
                anchors.right: parent.right
                spacing: 10 * soru.s
                Repeater {
                    model: [{ "ad": qsTr("Hayır"), "evet": false }, { "ad": qsTr("Evet"), "evet": true }]
                    delegate: Rectangle {
                        required property var modelData
                        readonly property bool odakta: soru.d.evetOdakta === modelData.evet
                        width: yazi.implicitWidth + 32 * soru.s
                        height: yazi.implicitHeight + 16 * soru.s
                        radius: 8 * soru.s
                        color: odakta ? Tema.vurgu : (fare.containsMouse ? "#33ffffff" : "transparent")
                        border.color: odakta ? "white" : "transparent"
                        Text {
                            id: yazi
                            anchors.centerIn: parent
                            text: modelData.ad
                            color: "white"
                            font.pixelSize: 16 * soru.s
                            font.bold: true
                        }
                        MouseArea {
                            id: fare
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: soru.d.yanitla(modelData.evet)
                        }
                    }
                }
            }
        }
    }
}
