pragma ComponentBehavior: Bound
import QtQuick
import Corvalis

// The settings screen: the tab column on the left, the selected tab on the right.
EkranGorunumu {
    id: ekran
    required property AyarlarEkran d
    olcekEnAz: 0.7
    olcekEnCok: 1.6

    ArkaPlan { anchors.fill: parent }

    Item {
        id: cerceve
        x: ekran.width * 0.05
        y: ekran.height * 0.08
        width: ekran.width * 0.9
        height: ekran.height * 0.82

        // The tab column.
        Rectangle {
            id: sutun
            width: ekran.width * 0.16
            height: parent.height
            radius: 8
            color: Tema.saydam(Tema.perde, 0xd9 / 255)

            Column {
                width: parent.width
                topPadding: 4
                Repeater {
                    model: ekran.d.sekmeler
                    delegate: Item {
                        id: satir
                        required property var modelData
                        required property int index
                        readonly property bool secili: ekran.d.sekme === index
                        width: sutun.width
                        height: kutu.height + 2

                        Rectangle {
                            id: kutu
                            x: 4
                            width: parent.width - 8
                            height: icerik.implicitHeight + 20 * ekran.s
                            radius: 6
                            clip: true
                            color: fare.containsMouse && !satir.secili ? Tema.saydam(Tema.metin, 0x1a / 255) : "transparent"

                            Rectangle {
                                anchors.fill: parent
                                radius: parent.radius
                                visible: satir.secili
                                gradient: SecimGradyani {}
                            }
                            // The keyboard is in the tab column.
                            Rectangle {
                                anchors.fill: parent
                                radius: parent.radius
                                color: "transparent"
                                visible: satir.secili && !ekran.d.icerikte
                                border.width: 2
                                border.color: Tema.metin
                            }

                            Row {
                                id: icerik
                                x: 14 * ekran.s
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 14 * ekran.s
                                Image {
                                    anchors.verticalCenter: parent.verticalCenter
                                    source: "ikon/" + satir.modelData.ikon + ".svg"
                                    width: 19 * ekran.s
                                    height: width
                                    sourceSize.width: 48
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: kutu.width - 47 * ekran.s - 19 * ekran.s
                                    text: satir.modelData.ad
                                    elide: Text.ElideRight
                                    color: Tema.metin
                                    font.pixelSize: 14.5 * ekran.s
                                    font.bold: satir.secili
                                }
                            }

                            // The press ripple: a light circle growing from the pressed point.
                            Rectangle {
                                id: dalga
                                property real cap: 0
                                width: cap
                                height: cap
                                radius: cap / 2
                                color: Tema.saydam(Tema.metin, 0x40 / 255)
                                opacity: 0
                                ParallelAnimation {
                                    id: dalgaAnimasyonu
                                    NumberAnimation { target: dalga; property: "cap"; from: 0; to: kutu.width * 2.2; duration: 350 }
                                    NumberAnimation { target: dalga; property: "opacity"; from: 1; to: 0; duration: 350 }
                                }
                            }

                            MouseArea {
                                id: fare
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                onPressed: (olay) => {
                                    dalga.x = Qt.binding(function() { return olay.x - dalga.cap / 2 })
                                    dalga.y = Qt.binding(function() { return olay.y - dalga.cap / 2 })
                                    dalgaAnimasyonu.restart()
                                }
                                onClicked: {
                                    ekran.d.sekmeSec(satir.index)
                                    ekran.forceActiveFocus()
                                }
                            }
                        }
                    }
                }
            }

            GeriDugme {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 8
                olcek: ekran.s
                yazi: qsTr("Geri (Esc)")
            }
        }

        // The selected tab, drawn afresh each time it is shown.
        Rectangle {
            id: govde
            x: sutun.width + 6
            width: parent.width - x
            height: parent.height
            radius: 8
            color: Tema.saydam(Tema.perde, 0xd9 / 255)

            // Loaded by file name: a bound Component cannot be handed to a Loader here.
            Loader {
                id: sekmeYukleyici
                anchors.fill: parent
                readonly property var dosyalar: ["HesapSekmesi.qml", "KategoriSekmesi.qml", "OynaticiSekmesi.qml",
                    "EbeveynSekmesi.qml", "GenelSekmesi.qml", "GuncelleSekmesi.qml"]
                function yukle() { setSource(dosyalar[ekran.d.sekme], { d: ekran.d }) }
                Component.onCompleted: yukle()
                onLoaded: {
                    if ("s" in item)
                        item.s = Qt.binding(() => ekran.s)
                }
                Connections {
                    target: ekran.denetleyici
                    function onSekmeChanged() { sekmeYukleyici.yukle() }
                }
            }
        }
    }
}
