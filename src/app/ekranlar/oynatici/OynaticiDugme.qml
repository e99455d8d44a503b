import QtQuick
import Corvalis

// An icon button of the player bars: white icon, faint hover tint, dimmed without an action. Pressing runs the
// action and gives the keyboard back to the screen (bitince).
Item {
    id: dugme

    property string ikon
    property real boy: 28
    property real olcek: 1
    property string ipucu
    property var eylem: null
    signal bitince()

    readonly property bool etkin: typeof eylem === "function" && enabled
    readonly property bool isik: fare.containsMouse || activeFocus

    function calistir() {
        if (!etkin)
            return
        const f = eylem
        f()
        bitince()
    }

    implicitWidth: boy * olcek + 16 * olcek
    implicitHeight: implicitWidth
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: ipucu
    Accessible.onPressAction: calistir()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Tema.metin
        opacity: dugme.isik && dugme.etkin ? 0.14 : 0
        border.width: dugme.activeFocus ? 2 : 0
        border.color: Tema.metin
        Behavior on opacity { NumberAnimation { duration: Tema.isikGecisi } }
    }

    Image {
        anchors.centerIn: parent
        source: dugme.ikon
        width: dugme.boy * dugme.olcek
        height: width
        sourceSize.width: 96
        sourceSize.height: 96
        opacity: dugme.etkin ? 1 : 0.35
    }

    MouseArea {
        id: fare
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: dugme.etkin ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: dugme.calistir()
    }

    Keys.onPressed: (olay) => {
        if (olay.key === Qt.Key_Return || olay.key === Qt.Key_Enter || olay.key === Qt.Key_Space) {
            olay.accepted = true
            if (!olay.isAutoRepeat)
                dugme.calistir()
        }
    }

    TemaIpucu {
        visible: fare.containsMouse && dugme.ipucu !== ""
        text: dugme.ipucu
    }
}
