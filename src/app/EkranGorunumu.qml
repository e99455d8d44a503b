import QtQuick

// The base of every screen view: holds the controller and hands it the keys.
FocusScope {
    id: gorunum
    property QtObject denetleyici
    focus: true

    Keys.onPressed: (olay) => {
        olay.accepted = denetleyici ? denetleyici.tus(olay.key, olay.modifiers, olay.text, olay.isAutoRepeat)
                                    : false
    }
}
