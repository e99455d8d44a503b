import QtQuick
import QtQuick.Controls.Basic as T
import Corvalis

// A pop-up menu in the theme: dark grey, 15-point text, the selection gradient on the current entry.
T.Menu {
    id: menu
    padding: 6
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

    background: Rectangle {
        implicitWidth: 220
        color: Tema.menu
        radius: 8
        border.color: Tema.saydam(Tema.metin, 0.07)
    }
}
