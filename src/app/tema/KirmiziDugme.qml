import QtQuick
import Corvalis

// The primary button: a bold white label on an accent box; lit under the pointer or with the keyboard focus.
Item {
    id: dugme

    property string yazi
    property var basinca: null
    property bool odak: false
    property real yaziBoyutu: 15

    readonly property bool isik: fare.containsMouse || activeFocus

    function calistir() {
        const eylem = basinca
        if (typeof eylem === "function")
            eylem()
    }

    implicitWidth: etiket.implicitWidth + 2 * Math.round(yaziBoyutu * 1.4)
    implicitHeight: etiket.implicitHeight + 2 * Math.round(yaziBoyutu * 0.6)
    activeFocusOnTab: true
    scale: isik ? 1.05 : 1.0

    Behavior on scale {
        NumberAnimation { duration: Tema.isikGecisi; easing.type: Easing.OutCubic }
    }

    Accessible.role: Accessible.Button
    Accessible.name: yazi
    Accessible.onPressAction: calistir()

    Rectangle {
        objectName: "kutu"
        anchors.fill: parent
        radius: Math.max(6, dugme.yaziBoyutu * 0.55)
        color: Tema.vurgu
        border.width: dugme.isik ? 2 : 0
        border.color: Tema.metin
    }

    Text {
        id: etiket
        anchors.centerIn: parent
        text: dugme.yazi
        textFormat: Text.PlainText
        color: Tema.metin
        font.bold: true
        font.pixelSize: dugme.yaziBoyutu
    }

    MouseArea {
        id: fare
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        // The clicked button takes the keyboard, so only one button is lit and the keys go on from it.
        onClicked: {
            dugme.forceActiveFocus()
            dugme.calistir()
        }
    }

    Keys.onPressed: (olay) => {
        if (olay.key === Qt.Key_Return || olay.key === Qt.Key_Enter || olay.key === Qt.Key_Space) {
            olay.accepted = true
            if (!olay.isAutoRepeat)
                dugme.calistir()
        }
    }

    Component.onCompleted: if (odak) forceActiveFocus()
}
