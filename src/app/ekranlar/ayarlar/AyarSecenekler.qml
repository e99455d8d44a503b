pragma ComponentBehavior: Bound

import QtQuick
import Corvalis

// A wrapping row of choice chips over [{deger, ad}]: the chip whose value equals `secili` is accent-filled;
// pressing any chip (the selected one too) reports its value and place.
Flow {
    id: secenekler
    property var liste: []
    property var secili
    property int odakSutun: -1 // the chip under the keyboard cursor, -1 for none
    property real s: 1
    signal sec(var deger, int sira)

    width: parent ? parent.width : implicitWidth
    spacing: 8 * s

    Repeater {
        model: secenekler.liste
        delegate: Rectangle {
            id: cip
            required property var modelData
            required property int index
            readonly property bool secilen: modelData.deger === secenekler.secili
            readonly property bool odakta: secenekler.odakSutun === index
            width: ad.implicitWidth + 28 * secenekler.s
            height: ad.implicitHeight + 16 * secenekler.s
            radius: height / 2
            color: secilen ? Tema.vurgu : (fare.containsMouse ? Tema.saydam(Tema.metin, 0x33 / 255) : Tema.saydam(Tema.metin, 0x1a / 255))
            border.width: odakta ? 2 : 1
            border.color: odakta ? Tema.metin : Tema.saydam(Tema.metin, 0x33 / 255)
            Text {
                id: ad
                anchors.centerIn: parent
                text: cip.modelData.ad
                color: Tema.metin
                font.pixelSize: 14 * secenekler.s
                font.bold: cip.secilen
            }
            MouseArea {
                id: fare
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: secenekler.sec(cip.modelData.deger, cip.index)
            }
            Accessible.role: Accessible.RadioButton
            Accessible.name: modelData.ad
            Accessible.checked: secilen
        }
    }
}
