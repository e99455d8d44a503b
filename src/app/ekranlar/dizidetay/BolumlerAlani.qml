pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Corvalis

// The lower area of the series page: the season tabs and the episodes of the selected season.
FocusScope {
    id: alan
    required property DiziDetay d
    // The frame around, for the keys that leave the area upwards.
    required property Iskelet iskelet
    // The scale of the whole window.
    required property real s

    // The keyboard enters at the selected season's tab.
    onActiveFocusChanged: {
        if (activeFocus && !sekmeler.activeFocus && !liste.activeFocus)
            sekmeler.odakla()
    }

    ListView {
        id: sekmeler
        objectName: "sekmeler"
        width: parent.width
        height: 38 * alan.s
        orientation: ListView.Horizontal
        spacing: 8 * alan.s
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: true
        highlightMoveDuration: 120
        model: alan.d.sezonlar
        function seciliSira() {
            for (let i = 0; i < alan.d.sezonlar.length; ++i)
                if (alan.d.sezonlar[i].no === alan.d.sezon)
                    return i
            return 0
        }
        function odakla() {
            currentIndex = seciliSira()
            forceActiveFocus()
        }
        Component.onCompleted: currentIndex = seciliSira()
        Keys.onUpPressed: (olay) => { olay.accepted = alan.iskelet.dugmeyeOdaklan() }
        Keys.onDownPressed: (olay) => {
            olay.accepted = liste.count > 0
            if (olay.accepted)
                liste.odakla()
        }
        // A wheel without a horizontal part scrolls the tabs sideways.
        WheelHandler {
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            target: null
            onWheel: (olay) => {
                if (olay.angleDelta.x !== 0)
                    return
                const enCok = Math.max(0, sekmeler.contentWidth - sekmeler.width)
                sekmeler.contentX = Math.max(0, Math.min(enCok, sekmeler.contentX - olay.angleDelta.y))
            }
        }
        delegate: DiziSekmesi {
            id: sekme
            required property var modelData
            required property int index
            objectName: "sekme" + modelData.no
            focus: ListView.isCurrentItem
            metin: String(modelData.metin)
            secili: modelData.no === alan.d.sezon
            olcek: alan.s
            basinca: function() { alan.d.sezonSec(sekme.modelData.no) }
            onActiveFocusChanged: if (activeFocus) sekmeler.currentIndex = index
        }
    }

    Rectangle {
        id: panel
        objectName: "bolumPaneli"
        anchors.top: sekmeler.bottom
        anchors.topMargin: 10 * alan.s
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        radius: 6
        color: Tema.saydam(Tema.arkaPlan, 0x99 / 255)

        ListView {
            id: liste
            objectName: "bolumListesi"
            anchors.fill: parent
            anchors.margins: 6 * alan.s
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: alan.d.bolumler
            highlightRangeMode: ListView.ApplyRange
            preferredHighlightBegin: Math.max(0, (height - 88 * alan.s) / 2)
            preferredHighlightEnd: preferredHighlightBegin + 88 * alan.s
            highlightMoveDuration: 120
            highlightMoveVelocity: -1
            keyNavigationEnabled: true
            ScrollBar.vertical: ScrollBar {
                objectName: "bolumKaydirma"
                policy: ScrollBar.AlwaysOn
            }
            function odakla() {
                if (currentIndex < 0)
                    currentIndex = 0
                forceActiveFocus()
            }
            delegate: BolumSatiri {
                id: bolumSatiri
                required bolum
                required ilerleme
                required property string satirAdi
                required property int index
                objectName: "bolum" + index
                focus: ListView.isCurrentItem
                width: liste.width - 12 * alan.s
                height: implicitHeight
                ad: satirAdi
                olcek: alan.s
                basinca: function() { alan.d.bolumSec(bolumSatiri.index) }
                onActiveFocusChanged: if (activeFocus) liste.currentIndex = index
                // The first row leads up to the season tabs; the list moves between rows.
                Keys.onUpPressed: (olay) => {
                    olay.accepted = index === 0
                    if (olay.accepted)
                        sekmeler.odakla()
                }
            }
        }
    }
}
