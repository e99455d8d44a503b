pragma ComponentBehavior: Bound
import QtQuick
import Corvalis

// The home screen: the menu column on the left, the recent channels and newest titles on the right.
EkranGorunumu {
    id: ana
    required property AnaEkran d

    ArkaPlan { anchors.fill: parent }

    // Left menu column.
    Rectangle {
        id: menuSutunu
        width: ana.width * 0.125
        height: ana.height
        color: Tema.saydam(Tema.arkaPlan, 0.7)

        Column {
            id: ust
            width: parent.width
            topPadding: 18 * ana.s
            spacing: 6 * ana.s

            Image {
                source: "qrc:/qt/qml/Corvalis/assets/img/logo.png"
                width: parent.width - 24 * ana.s
                x: 12 * ana.s
                fillMode: Image.PreserveAspectFit
                sourceSize.width: 400
            }
            Item { width: 1; height: 10 * ana.s }
            Repeater {
                model: ana.d.menu
                delegate: Rectangle {
                    id: oge
                    required property var modelData
                    required property int index
                    readonly property bool secili: ana.d.secili === index
                    width: menuSutunu.width
                    height: 44 * ana.s
                    color: "transparent"
                    Rectangle {
                        anchors.fill: parent
                        visible: oge.secili
                        gradient: SecimGradyani {}
                    }
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 12 * ana.s
                        spacing: 10 * ana.s
                        Image {
                            source: "ikon/" + oge.modelData.ikon + ".svg"
                            width: 22 * ana.s
                            height: width
                            sourceSize.width: 48
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            width: menuSutunu.width - 56 * ana.s
                            text: oge.modelData.ad
                            elide: Text.ElideRight
                            color: Tema.metin
                            font.pixelSize: 16 * ana.s
                            font.bold: oge.secili
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onEntered: ana.d.sec(oge.index)
                        onClicked: {
                            ana.d.calistir(oge.index)
                            ana.forceActiveFocus()
                        }
                    }
                }
            }
        }

        Text {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16 * ana.s
            width: parent.width
            text: ana.d.bitis
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Tema.saydam(Tema.metin, 0.8)
            font.pixelSize: 12 * ana.s
        }
    }

    // Right area.
    Flickable {
        id: sag
        x: menuSutunu.width
        width: ana.width - menuSutunu.width
        height: ana.height
        clip: true
        contentHeight: bolumler.implicitHeight + 40 * ana.s
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: bolumler
            x: 28 * ana.s
            y: 24 * ana.s
            width: sag.width - 56 * ana.s
            spacing: 12 * ana.s

            Baslik { text: qsTr("Son İzlenen Kanallar") }
            Bos {
                visible: ana.d.sonKanallar.length === 0
                text: qsTr("Henüz kanal izlenmedi")
            }
            YatayListe {
                visible: ana.d.sonKanallar.length > 0
                height: 54 * ana.s
                model: ana.d.sonKanallar
                spacing: 10 * ana.s
                delegate: Vurgulu {
                    id: kanalKarosu
                    required property var modelData
                    width: 80 * ana.s
                    height: 54 * ana.s
                    eylem: function() { ana.d.kanalAc(modelData.sid) }
                    Rectangle {
                        anchors.fill: parent
                        radius: 6 * ana.s
                        color: Tema.saydam(Tema.metin, 0.1)
                        border.color: kanalKarosu.yanik ? Tema.metin : "transparent"
                        border.width: 2
                    }
                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 8 * ana.s
                        spacing: 3 * ana.s
                        KanalLogo {
                            anchors.horizontalCenter: parent.horizontalCenter
                            adres: kanalKarosu.modelData.logo
                            boyut: 26 * ana.s
                        }
                        Text {
                            width: parent.width
                            text: Dil.yalit(kanalKarosu.modelData.ad)
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignHCenter
                            color: Tema.metin
                            font.pixelSize: 11 * ana.s
                        }
                    }
                }
            }

            Baslik { text: qsTr("Yeni Eklenen Filmler") }
            Serit { liste: ana.d.filmler; dizi: false }

            Baslik { text: qsTr("Yeni Eklenen Diziler") }
            Serit { liste: ana.d.diziler; dizi: true }
        }
    }

    component Baslik: Text {
        color: Tema.metin
        font.pixelSize: 20 * ana.s
        font.bold: true
        topPadding: 6 * ana.s
    }

    component Bos: Text {
        color: Tema.soluk
        font.pixelSize: 15 * ana.s
    }

    // A row of newest titles.
    component Serit: Item {
        id: serit
        property var liste: []
        property bool dizi: false
        width: parent.width
        height: liste.length === 0 ? bosYazi.implicitHeight : 178 * ana.s + 12 * ana.s
        Bos {
            id: bosYazi
            visible: serit.liste.length === 0
            text: qsTr("İçerik yok")
        }
        YatayListe {
            visible: serit.liste.length > 0
            y: 6 * ana.s
            height: 178 * ana.s
            model: serit.liste
            spacing: 12 * ana.s
            delegate: AfisKarti {
                id: karo
                required property var modelData
                required property int index
                // The home rows show a badge only for a rating other than "" and "0" (rozet()).
                readonly property string rozet: ana.d.rozet(modelData.puan)
                width: 123 * ana.s
                height: 178 * ana.s
                olcek: ana.s
                // The keyboard stays with the screen's controller.
                activeFocusOnTab: false
                afis: ({ ad: modelData.ad, resim: ana.d.afisAdresi(modelData.resim),
                         puan: rozet === "" ? "" : rozet.substring(2) })
                basinca: function() {
                    ana.d.afisAc(karo.index, serit.dizi)
                    ana.forceActiveFocus()
                }
            }
        }
    }

    // A tile that lights up under the pointer; a click runs its action.
    component Vurgulu: Item {
        id: vurgulu
        property var eylem
        property bool yanik: false
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onEntered: vurgulu.yanik = true
            onExited: vurgulu.yanik = false
            onClicked: {
                const eylem = vurgulu.eylem
                if (eylem) eylem()
                ana.forceActiveFocus()
            }
        }
    }

    // A horizontal row: a wheel turn without a horizontal part scrolls it sideways.
    component YatayListe: ListView {
        id: liste
        width: parent ? parent.width : 0
        orientation: ListView.Horizontal
        clip: false
        boundsBehavior: Flickable.StopAtBounds
        interactive: true
        WheelHandler {
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: (olay) => {
                if (olay.angleDelta.x !== 0) {
                    olay.accepted = false
                    return
                }
                const enCok = Math.max(0, liste.contentWidth - liste.width) + liste.originX
                liste.contentX = Math.max(liste.originX, Math.min(enCok, liste.contentX - olay.angleDelta.y))
                olay.accepted = true
            }
        }
    }
}
