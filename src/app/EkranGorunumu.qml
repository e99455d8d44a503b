import QtQuick
import Corvalis

// The base of every screen view: holds the controller and hands it the keys. `s` is the views' scale factor,
// within the range the screen sets.
FocusScope {
    id: gorunum
    property QtObject denetleyici
    property real olcekEnAz: 0.6
    property real olcekEnCok: 2
    readonly property real s: Tema.olcek(width, olcekEnAz, olcekEnCok)
    focus: true

    Keys.onPressed: (olay) => {
        olay.accepted = gorunum.denetleyici ? gorunum.denetleyici.tus(olay.key, olay.modifiers, olay.text, olay.isAutoRepeat)
                                    : false
    }
}
