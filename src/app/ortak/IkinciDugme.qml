import QtQuick
import Corvalis

// The secondary (outlined) button: a translucent white box that brightens and takes a white border under the
// pointer or with the keyboard focus.
Item {
    id: dugme

    property string metin
    property var basinca: null

    readonly property bool isik: fare.containsMouse || activeFocus

    function calistir() {
        const eylem = basinca
        if (typeof eylem === "function")
            eylem()
    }

    implicitWidth: etiket.implicitWidth + 36
    implicitHeight: etiket.implicitHeight + 14
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: metin
    Accessible.onPressAction: calistir()

    Rectangle {
        objectName: "kutu"
        anchors.fill: parent
        radius: 6
        color: Tema.saydam(Tema.metin, dugme.isik ? 0x55 / 255 : 0x33 / 255)
        border.width: 2
        border.color: dugme.isik ? Tema.metin : "transparent"
        Behavior on color { ColorAnimation { duration: 120 } }
        Behavior on border.color { ColorAnimation { duration: 120 } }
    }

    Text {
        id: etiket
        anchors.centerIn: parent
        text: dugme.metin
        textFormat: Text.PlainText
        color: Tema.metin
        font.bold: true
        font.pixelSize: 17
    }

    MouseArea {
        id: fare
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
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
}
