import QtQuick
import QtQuick.Controls.Basic
import Corvalis

// A scrolling tab of the settings screen: its parts in one column; the control under the keyboard cursor is
// scrolled into view.
Flickable {
    id: sekme
    required property AyarlarEkran d
    property real s: 1
    readonly property real kenar: 24 * s
    default property alias icerik: sutun.data

    clip: true
    contentWidth: width
    contentHeight: sutun.implicitHeight + 2 * kenar
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    function goster(oge) {
        const p = oge.mapToItem(sutun, 0, 0)
        const ust = p.y + kenar - 12 * s
        const alt = p.y + oge.height + kenar + 12 * s
        if (ust < contentY)
            contentY = Math.max(0, ust)
        else if (alt > contentY + height)
            contentY = Math.max(0, Math.min(contentHeight - height, alt - height))
    }

    Column {
        id: sutun
        x: sekme.kenar
        y: sekme.kenar
        width: sekme.width - 2 * sekme.kenar
    }
}
