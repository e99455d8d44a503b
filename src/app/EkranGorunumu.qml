import QtQuick
import Corvalis

// The base of every screen view: holds the controller and hands it the keys. `s` is the views' scale factor.
FocusScope {
    id: gorunum
    property QtObject denetleyici
    readonly property real s: Tema.olcek(width)
    focus: true

    Keys.onPressed: (olay) => {
        olay.accepted = gorunum.denetleyici ? gorunum.denetleyici.tus(olay.key, olay.modifiers, olay.text, olay.isAutoRepeat)
                                    : false
    }
}
