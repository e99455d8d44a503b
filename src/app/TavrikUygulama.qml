pragma ComponentBehavior: Bound
import QtQuick
import Corvalis

// The root application: draws the screen stack, the top screen has the keyboard.
Item {
    id: kok
    anchors.fill: parent

    Component.onCompleted: Gezgin.gorunumBaglandi()

    Rectangle {
        anchors.fill: parent
        color: Tema.arkaPlan
    }

    // The top screen has the keyboard, however the screen below was clicked: a view that takes the focus back
    // after a click may run after that click opened a dialog.
    function ustuOdakla() {
        let ust = null
        let altta = false
        for (let i = 0; i < ekranlar.count; ++i) {
            const y = ekranlar.itemAt(i)
            if (!y)
                continue
            if (y.ust)
                ust = y
            else if (y.activeFocus)
                altta = true
        }
        if (ust && ust.item && altta)
            ust.forceActiveFocus()
    }
    Connections {
        target: kok.Window.window
        function onActiveFocusItemChanged() { kok.ustuOdakla() }
    }

    Repeater {
        id: ekranlar
        model: Gezgin
        delegate: Loader {
            id: yukleyici
            required property QtObject denetleyici
            required property url gorunum
            required property bool ayriliyor
            required property bool ust
            required property bool gorunur
            required property bool gecis
            required property bool agir

            anchors.fill: parent
            // Built a piece per frame (the window's incubation controller), so that the window keeps drawing.
            asynchronous: agir
            visible: gorunur
            opacity: 0
            enabled: !ayriliyor

            Behavior on opacity {
                enabled: yukleyici.gecis
                NumberAnimation {
                    duration: 300
                    easing.type: Easing.InOutQuad
                }
            }

            Component.onCompleted: setSource(gorunum, { "denetleyici": denetleyici, "d": denetleyici })
            onLoaded: {
                opacity = 1
                if (ust)
                    forceActiveFocus()
                Gezgin.gorunumHazir(denetleyici)
            }
            onUstChanged: if (ust && item) forceActiveFocus()
            // A view that has not faded in yet has nothing to fade out.
            onAyriliyorChanged: if (ayriliyor) { if (opacity === 0) Gezgin.ayrilisBitti(denetleyici); else opacity = 0 }
            onOpacityChanged: if (ayriliyor && opacity === 0) Gezgin.ayrilisBitti(denetleyici)
        }
    }

    // The floating notice, over every screen.
    BildirimKatmani {}
}
