pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Corvalis

// The categories tab (fixed sizes): show or hide a category by pressing its row, move it with ▲ ▼ or by
// dragging its handle, reset the order.
Item {
    id: t
    required property AyarlarEkran d
    readonly property real kenar: 24
    readonly property real satirBoyu: 46

    Column {
        id: ust
        x: t.kenar
        y: t.kenar
        width: t.width - 2 * t.kenar
        AyarBaslik { text: qsTr("Kategoriler") }
        AyarAciklama {
            text: qsTr("Kategoriye tıklayınca gösterilir / gizlenir. ▲ ▼ ile ya da sürükleyerek sırasını değiştirin.")
        }
    }

    ListView {
        id: liste
        property int suruklenen: -1 // row being dragged
        property int hedef: -1      // insertion index under the pointer
        // The row under the keyboard cursor is kept in view.
        readonly property int odak: t.d.icerikte ? t.d.odakSatir : -1
        onOdakChanged: if (odak >= 0 && odak < count) positionViewAtIndex(odak, ListView.Contain)
        x: t.kenar
        y: ust.y + ust.height + 6
        width: t.width - 2 * t.kenar
        height: sifirla.y - 10 - y
        clip: true
        model: t.d.kategoriler
        boundsBehavior: Flickable.StopAtBounds
        interactive: suruklenen < 0
        ScrollBar.vertical: ScrollBar {}

        delegate: Item {
            id: satir
            required property int index
            required property string metin
            required property bool gizli
            readonly property bool odakSatirda: t.d.icerikte && t.d.odakSatir === index
            width: liste.width - 12
            height: t.satirBoyu
            opacity: liste.suruklenen === index ? 0.5 : 1

            Row {
                y: 3
                height: t.satirBoyu - 6
                spacing: 6

                Item {
                    width: 32
                    height: parent.height
                    Image {
                        anchors.centerIn: parent
                        source: "ikon/tutamak.svg"
                        width: 22
                        height: 22
                        sourceSize.width: 44
                        opacity: tut.containsMouse || tut.pressed ? 1 : 0.6
                    }
                    MouseArea {
                        id: tut
                        anchors.fill: parent
                        hoverEnabled: true
                        preventStealing: true
                        cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                        onPressed: {
                            liste.suruklenen = satir.index
                            liste.hedef = satir.index
                        }
                        onPositionChanged: (fare) => {
                            if (liste.suruklenen < 0)
                                return
                            const p = mapToItem(liste, fare.x, fare.y)
                            // Past an edge the list scrolls along with the pointer.
                            if (p.y < 0)
                                liste.contentY = Math.max(liste.originY, liste.contentY + p.y)
                            else if (p.y > liste.height)
                                liste.contentY = Math.min(liste.originY + Math.max(0, liste.contentHeight - liste.height),
                                                          liste.contentY + p.y - liste.height)
                            const yIcerik = p.y + liste.contentY - liste.originY
                            liste.hedef = Math.max(0, Math.min(liste.count, Math.floor((yIcerik + t.satirBoyu / 2) / t.satirBoyu)))
                        }
                        onReleased: {
                            const a = liste.suruklenen
                            const b = liste.hedef
                            liste.suruklenen = -1
                            liste.hedef = -1
                            if (a >= 0 && b >= 0 && b !== a && b !== a + 1)
                                t.d.surukle(a, b)
                            t.forceActiveFocus()
                        }
                        onCanceled: {
                            liste.suruklenen = -1
                            liste.hedef = -1
                        }
                    }
                }

                Rectangle {
                    id: etiket
                    width: satir.width - 32 - 2 * 40 - 3 * 6
                    height: parent.height
                    radius: 6
                    color: satir.odakSatirda && t.d.odakSutun === 0 ? Tema.vurgu
                                                                     : (etiketFare.containsMouse ? Tema.saydam(Tema.metin, 0x2a / 255) : Tema.saydam(Tema.metin, 0x12 / 255))
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 12
                        width: parent.width - 24
                        text: satir.metin
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        // Grey when hidden; a lighter grey on the accent fill of the keyboard cursor.
                        color: !satir.gizli ? Tema.metin : (satir.odakSatirda && t.d.odakSutun === 0 ? Tema.acikSoluk : Tema.soluk)
                        font.pixelSize: 15
                    }
                    MouseArea {
                        id: etiketFare
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            t.d.odakla(satir.index, 0)
                            t.d.katDegis(satir.index)
                        }
                    }
                }

                Ok {
                    ok: "▲"
                    sutun: 1
                    etkin: satir.index > 0
                }
                Ok {
                    ok: "▼"
                    sutun: 2
                    etkin: satir.index < liste.count - 1
                }
            }

            // A move button: accent-filled while hovered or under the keyboard cursor.
            component Ok: Rectangle {
                id: ok
                property string ok
                property int sutun
                property bool etkin
                width: 40
                height: 40
                radius: 6
                color: okFare.containsMouse || (satir.odakSatirda && t.d.odakSutun === sutun) ? Tema.vurgu : Tema.saydam(Tema.metin, 0x12 / 255)
                Text {
                    anchors.centerIn: parent
                    text: ok.ok
                    color: ok.etkin ? Tema.metin : Tema.saydam(Tema.metin, 0x4d / 255)
                    font.pixelSize: 15
                }
                MouseArea {
                    id: okFare
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: ok.etkin ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: {
                        const i = satir.index
                        const d = ok.sutun === 1 ? -1 : 1
                        t.d.odakla(i, ok.sutun)
                        if (!ok.etkin)
                            return
                        t.d._tasi(i, d)
                        t.d.odakla(i + d, ok.sutun)
                    }
                }
            }
        }

        // Where a dragged row will land.
        Rectangle {
            parent: liste.contentItem
            visible: liste.suruklenen >= 0 && liste.hedef >= 0
            x: 0
            y: liste.hedef * t.satirBoyu - 1
            width: liste.width - 12
            height: 3
            color: Tema.vurgu
            z: 10
        }
    }

    AyarDugmesi {
        id: sifirla
        x: t.kenar
        y: t.height - t.kenar - height
        yazi: qsTr("Sıfırla")
        yaziBoyutu: 14
        odakta: t.d.icerikte && t.d.odakSatir === liste.count
        basinca: function() { t.d.odakla(liste.count, 0); t.d.katSifirla() }
    }
}
