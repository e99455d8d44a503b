import QtQuick
import Corvalis

// The back button: a pill with the back arrow and a label; lit under the pointer only, never takes the focus.
// Without an action it closes the current screen when the screen stack allows it.
Item {
    id: geri

    property var basinca: null
    property real olcek: 1
    property string yazi: ""

    readonly property bool isik: fare.containsMouse

    function calistir() {
        const eylem = basinca
        if (typeof eylem === "function")
            eylem()
        else
            Gezgin.geri()
    }

    implicitWidth: satir.implicitWidth + 28 * olcek
    implicitHeight: Math.max(36 * olcek, satir.implicitHeight + 14 * olcek)
    activeFocusOnTab: false

    Accessible.role: Accessible.Button
    Accessible.name: etiket.text
    Accessible.onPressAction: calistir()

    Rectangle {
        objectName: "kutu"
        anchors.fill: parent
        radius: height / 2
        color: geri.isik ? Tema.vurgu : Tema.saydam(Tema.arkaPlan, 0.45)
        border.width: 1.5 * geri.olcek
        border.color: geri.isik ? Tema.metin : Tema.saydam(Tema.metin, 0.28)

        Behavior on color { ColorAnimation { duration: Tema.isikGecisi } }
        Behavior on border.color { ColorAnimation { duration: Tema.isikGecisi } }
    }

    Row {
        id: satir
        anchors.centerIn: parent
        spacing: 7 * geri.olcek

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "←"
            color: Tema.metin
            font.pixelSize: 18 * geri.olcek
            font.bold: true
        }
        Text {
            id: etiket
            anchors.verticalCenter: parent.verticalCenter
            text: geri.yazi !== "" ? geri.yazi : qsTr("Geri")
            textFormat: Text.PlainText
            color: Tema.metin
            font.pixelSize: 15 * geri.olcek
            font.bold: true
        }
    }

    MouseArea {
        id: fare
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: geri.calistir()
    }

    TemaIpucu {
        objectName: "ipucu"
        visible: fare.containsMouse
        text: qsTr("Geri (Esc)")
    }
}
