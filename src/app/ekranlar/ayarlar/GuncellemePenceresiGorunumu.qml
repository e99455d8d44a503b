import QtQuick
import Corvalis

// The update dialog: the update panel at scale 1 and "Kapat", on a dimmed window; a click outside closes it.
EkranGorunumu {
    id: pencere
    required property GuncellemePenceresi d

    Rectangle {
        anchors.fill: parent
        color: Tema.saydam(Tema.arkaPlan, 0x99 / 255)
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onClicked: pencere.d.kapat()
        }
    }

    Rectangle {
        id: kutu
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 560)
        height: Math.min(parent.height - 40, icerik.implicitHeight + 48)
        radius: 14
        color: Tema.diyalog
        border.color: Tema.saydam(Tema.metin, 0x33 / 255)
        MouseArea { anchors.fill: parent } // a click inside is not a click outside

        Column {
            id: icerik
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 8

            GuncellePaneliGorunumu {
                width: parent.width
                d: pencere.d.panel
                s: 1
                odak: pencere.d.odak
                onSecildi: (sira) => pencere.d.odakla(sira)
            }

            // The text button at the right.
            Rectangle {
                id: kapat
                readonly property bool odakta: pencere.d.odak === pencere.d.panel.dugmeler.length
                anchors.right: parent.right
                width: kapatYazisi.implicitWidth + 28
                height: kapatYazisi.implicitHeight + 14
                radius: 8
                color: kapatFare.containsMouse ? Tema.saydam(Tema.metin, 0x22 / 255) : "transparent"
                border.width: odakta ? 2 : 0
                border.color: Tema.metin
                Text {
                    id: kapatYazisi
                    anchors.centerIn: parent
                    text: qsTr("Kapat")
                    color: Tema.baslik
                    font.bold: true
                    font.pixelSize: 15
                }
                MouseArea {
                    id: kapatFare
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: pencere.d.kapat()
                }
            }
        }
    }
}
