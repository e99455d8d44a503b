import QtQuick
import Corvalis

// A season tab: a pill, filled with the accent gradient when selected; a white border under the pointer or
// with the keyboard focus.
Item {
    id: sekme

    property string metin
    property bool secili: false
    property var basinca: null
    property real olcek: 1

    readonly property bool isik: fare.containsMouse || activeFocus

    function calistir() {
        const eylem = basinca
        if (typeof eylem === "function")
            eylem()
    }

    implicitWidth: etiket.implicitWidth + 32 * olcek
    implicitHeight: 38 * olcek
    activeFocusOnTab: true

    Accessible.role: Accessible.PageTab
    Accessible.name: metin
    Accessible.onPressAction: calistir()

    Rectangle {
        objectName: "kutu"
        anchors.fill: parent
        radius: 19 * sekme.olcek
        color: Tema.saydam(Tema.metin, 0x33 / 255)
        visible: !sekme.secili
    }
    Rectangle {
        objectName: "seciliKutu"
        anchors.fill: parent
        radius: 19 * sekme.olcek
        visible: sekme.secili
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Tema.secimBas }
            GradientStop { position: 1.0; color: Tema.vurgu }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 19 * sekme.olcek
        color: "transparent"
        border.width: 2
        border.color: sekme.isik ? Tema.metin : "transparent"
    }

    Text {
        id: etiket
        anchors.centerIn: parent
        text: sekme.metin
        textFormat: Text.PlainText
        color: Tema.metin
        font.bold: true
        font.pixelSize: 14.5 * sekme.olcek
    }

    MouseArea {
        id: fare
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            sekme.forceActiveFocus()
            sekme.calistir()
        }
    }

    Keys.onPressed: (olay) => {
        if (olay.key === Qt.Key_Return || olay.key === Qt.Key_Enter || olay.key === Qt.Key_Space) {
            olay.accepted = true
            if (!olay.isAutoRepeat)
                sekme.calistir()
        }
    }
}
