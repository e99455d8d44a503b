pragma ComponentBehavior: Bound
import QtQuick
import Corvalis

// The modal yes/no question: a dimmed window with a centred box.
EkranGorunumu {
    id: soru
    required property Soru d

    Rectangle {
        anchors.fill: parent
        color: Tema.saydam(Tema.arkaPlan, 0.6)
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
        color: Tema.diyalog
        border.color: Tema.saydam(Tema.metin, 0.2)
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
                color: Tema.metin
                font.pixelSize: 19 * soru.s
                font.bold: true
            }
            Row {
                anchors.right: parent.right
                spacing: 10 * soru.s
                Repeater {
                    model: [{ "ad": qsTr("Hayır"), "evet": false }, { "ad": qsTr("Evet"), "evet": true }]
                    delegate: Rectangle {
                        id: secenek
                        required property var modelData
                        readonly property bool odakta: soru.d.evetOdakta === modelData.evet
                        width: yazi.implicitWidth + 32 * soru.s
                        height: yazi.implicitHeight + 16 * soru.s
                        radius: 8 * soru.s
                        color: odakta ? Tema.vurgu : (fare.containsMouse ? Tema.saydam(Tema.metin, 0.2) : "transparent")
                        border.color: odakta ? Tema.metin : "transparent"
                        Text {
                            id: yazi
                            anchors.centerIn: parent
                            text: secenek.modelData.ad
                            color: Tema.metin
                            font.pixelSize: 16 * soru.s
                            font.bold: true
                        }
                        MouseArea {
                            id: fare
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: soru.d.yanitla(secenek.modelData.evet)
                        }
                    }
                }
            }
        }
    }
}
