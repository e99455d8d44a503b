import QtQuick
import QtQuick.Controls.Basic as T
import Corvalis

// A pop-up menu in the theme: dark grey, 15-point text, the selection gradient on the current entry.
// Open it with ac(): opened by the keyboard, its first entry that can be chosen is highlighted at once, so Enter
// takes it; opened by the mouse, nothing is until the pointer or a key moves there. Up and Down move through the
// entries that can be chosen either way (Qt's own Up does nothing while none is highlighted).
T.Menu {
    id: menu
    padding: 6
    property bool klavyeyle: false

    function ac(klavyeyle) {
        menu.klavyeyle = klavyeyle === true
        menu.currentIndex = -1
        menu.open()
    }
    // The next entry that can be chosen in direction `yon` (+1 down, -1 up) from the highlighted one, from either
    // end when none is; -1 when there is none that way.
    function secilebilir(yon: int): int {
        let i = menu.currentIndex < 0 ? (yon > 0 ? -1 : menu.count) : menu.currentIndex
        for (i += yon; i >= 0 && i < menu.count; i += yon) {
            const o = menu.itemAt(i)
            if (o && o.visible && o.enabled) return i
        }
        return -1
    }
    function adim(yon: int) {
        const i = secilebilir(yon)
        if (i >= 0) menu.currentIndex = i
    }
    onOpened: {
        if (menu.klavyeyle)
            menu.adim(1)
        else
            menu.contentItem.forceActiveFocus()
    }
    // As wide as its widest shown entry (a translation may be longer than the usual width), up to a bound
    // that a long channel name in the menu's title does not pass.
    readonly property real enGenisOge: {
        let w = 0
        for (let i = 0; i < count; ++i) {
            const o = itemAt(i)
            if (o && o.visible) w = Math.max(w, o.implicitWidth)
        }
        return w
    }
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, Math.min(enGenisOge, 520) + leftPadding + rightPadding)
    font.family: Tema.yaziAilesi
    font.pixelSize: Tema.menuYaziBoyutu
    delegate: TemaMenuOgesi {}

    // As the base style's, taking Up and Down before an entry or the menu does.
    contentItem: ListView {
        implicitHeight: contentHeight
        model: menu.contentModel
        interactive: Window.window ? contentHeight + menu.topPadding + menu.bottomPadding > Window.window.height : false
        clip: true
        currentIndex: menu.currentIndex
        T.ScrollIndicator.vertical: T.ScrollIndicator {}
        Keys.onUpPressed: menu.adim(-1)
        Keys.onDownPressed: menu.adim(1)
    }

    background: Rectangle {
        implicitWidth: 220
        color: Tema.menu
        radius: 8
        border.color: Tema.saydam(Tema.metin, 0.07)
    }
}
