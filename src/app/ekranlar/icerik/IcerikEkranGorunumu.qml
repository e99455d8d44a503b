pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Corvalis

// The movies or series grid: top bar with the search field, the category column and the poster grid.
EkranGorunumu {
    id: ekran
    required property IcerikEkran d
    olcekEnAz: 0.7
    olcekEnCok: 1.6

    // The keyboard enters the body from the screen itself: the grid, or the column when the grid is empty.
    function govdeyeGir(sutunaMi) {
        if (ekran.d.yukleniyor || ekran.d.hata !== "")
            return false
        if (!sutunaMi && izgara.count > 0) {
            if (izgara.currentIndex < 0)
                izgara.currentIndex = 0
            izgara.forceActiveFocus()
        } else {
            kategoriler.forceActiveFocus()
        }
        return true
    }

    Keys.onDownPressed: (olay) => { olay.accepted = govdeyeGir(false) }
    Keys.onRightPressed: (olay) => { olay.accepted = govdeyeGir(false) }
    Keys.onLeftPressed: (olay) => { olay.accepted = govdeyeGir(true) }

    ArkaPlan { anchors.fill: parent }

    Connections {
        target: ekran.denetleyici
        function onAramaIstendi() { arama.forceActiveFocus() }
        function onAramaTemizlendi() { arama.text = "" }
        function onBasaDon() { izgara.positionViewAtBeginning() }
        // A new list starts at its first title, as a fresh grid would.
        function onIzgaraDegisti() {
            izgara.currentIndex = izgara.count > 0 ? 0 : -1
            izgara.positionViewAtBeginning()
        }
    }

    // Top bar.
    Rectangle {
        id: ustCubuk
        width: ekran.width
        height: 64 * ekran.s
        color: Tema.saydam(Tema.arkaPlan, 0.85)

        Row {
            anchors.left: parent.left
            anchors.leftMargin: 16 * ekran.s
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            GeriDugme {
                objectName: "geriDugmesi"
                olcek: ekran.s
                basinca: function() { ekran.d.geri() }
                anchors.verticalCenter: parent.verticalCenter
            }
            Item { width: 18 * ekran.s; height: 1 }
            Image {
                source: ekran.d.dizi ? "ikon/dizi.svg" : "ikon/film.svg"
                width: 24 * ekran.s
                height: width
                sourceSize.width: 48
                anchors.verticalCenter: parent.verticalCenter
            }
            Item { width: 8 * ekran.s; height: 1 }
            Text {
                text: ekran.d.dizi ? qsTr("Diziler") : qsTr("Filmler")
                color: Tema.metin
                font.bold: true
                font.pixelSize: 21 * ekran.s
                anchors.verticalCenter: parent.verticalCenter
            }
            Item { width: 12 * ekran.s; height: 1 }
            Text {
                objectName: "adet"
                visible: !ekran.d.yukleniyor && ekran.d.hata === ""
                text: ekran.d.adet
                color: Tema.soluk
                font.pixelSize: 15 * ekran.s
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        Rectangle {
            id: aramaKutusu
            width: 340 * ekran.s
            height: 38 * ekran.s
            anchors.right: parent.right
            anchors.rightMargin: 18 * ekran.s
            anchors.verticalCenter: parent.verticalCenter
            radius: 8 * ekran.s
            color: Tema.saydam(Tema.metin, 0.08)
            border.width: arama.activeFocus ? 2 : 1
            border.color: arama.activeFocus ? Tema.vurgu : Tema.saydam(Tema.metin, 0.16)

            Image {
                id: aramaIkonu
                source: "ikon/ara.svg"
                x: 10 * ekran.s
                width: 18 * ekran.s
                height: width
                sourceSize.width: 48
                opacity: 0.7
                anchors.verticalCenter: parent.verticalCenter
            }
            TextField {
                id: arama
                objectName: "arama"
                anchors.left: aramaIkonu.right
                anchors.right: temizleDugmesi.visible ? temizleDugmesi.left : parent.right
                anchors.leftMargin: 6 * ekran.s
                anchors.rightMargin: 6 * ekran.s
                anchors.verticalCenter: parent.verticalCenter
                placeholderText: ekran.d.dizi ? qsTr("Dizi ara  (Ctrl+F)") : qsTr("Film ara  (Ctrl+F)")
                placeholderTextColor: Tema.soluk
                color: Tema.metin
                font.pixelSize: 15 * ekran.s
                background: null
                onTextChanged: ekran.d.sorguYaz(text)
                Keys.onPressed: (olay) => {
                    // Escape belongs to the screen (it clears the query first); arrows leave the field.
                    if (olay.key === Qt.Key_Escape) {
                        olay.accepted = true
                        // Without a query Escape closes the screen: the focus then belongs to the one below.
                        const sorguVardi = ekran.d.sorgu !== ""
                        ekran.d.geri()
                        if (sorguVardi)
                            ekran.forceActiveFocus()
                    } else if (olay.key === Qt.Key_Down || olay.key === Qt.Key_Return || olay.key === Qt.Key_Enter) {
                        olay.accepted = true
                        if (izgara.count > 0) {
                            izgara.forceActiveFocus()
                            izgara.currentIndex = 0
                        }
                    }
                }
            }
            Image {
                id: temizleDugmesi
                objectName: "temizle"
                visible: ekran.d.sorgu !== ""
                source: "ikon/kapat.svg"
                width: 18 * ekran.s
                height: width
                sourceSize.width: 48
                anchors.right: parent.right
                anchors.rightMargin: 10 * ekran.s
                anchors.verticalCenter: parent.verticalCenter
                MouseArea {
                    id: temizleFare
                    anchors.fill: parent
                    anchors.margins: -4 * ekran.s
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        ekran.d.temizle()
                        ekran.forceActiveFocus()
                    }
                }
                TemaIpucu {
                    visible: temizleFare.containsMouse
                    text: qsTr("Temizle")
                }
            }
        }
    }

    // Body.
    Item {
        id: govde
        anchors.top: ustCubuk.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        BusyIndicator {
            objectName: "yukleniyor"
            visible: ekran.d.yukleniyor
            running: visible
            width: 46
            height: 46
            anchors.centerIn: parent
            palette.dark: Tema.vurgu
        }

        Column {
            objectName: "hataKutusu"
            visible: !ekran.d.yukleniyor && ekran.d.hata !== ""
            anchors.centerIn: parent
            spacing: 14 * ekran.s
            Text {
                objectName: "hataMetni"
                text: ekran.d.hata
                color: Tema.metin
                font.pixelSize: 17 * ekran.s
                anchors.horizontalCenter: parent.horizontalCenter
            }
            KirmiziDugme {
                objectName: "tekrarDugmesi"
                visible: ekran.d.tekrarVar
                yazi: qsTr("Tekrar dene")
                yaziBoyutu: 15 * ekran.s
                basinca: function() { ekran.d.yukle() }
                anchors.horizontalCenter: parent.horizontalCenter
            }
        }

        Item {
            anchors.fill: parent
            visible: !ekran.d.yukleniyor && ekran.d.hata === ""

            // Category column.
            Rectangle {
                id: sutun
                width: ekran.width * 0.2
                height: parent.height
                color: Tema.saydam(Tema.arkaPlan, 0.7)

                ListView {
                    id: kategoriler
                    objectName: "kategoriler"
                    anchors.fill: parent
                    anchors.margins: 8 * ekran.s
                    clip: true
                    spacing: 2 * ekran.s
                    model: ekran.d.satirlar
                    boundsBehavior: Flickable.StopAtBounds
                    keyNavigationEnabled: true
                    ScrollBar.vertical: ScrollBar {}
                    Keys.onRightPressed: (olay) => { olay.accepted = ekran.govdeyeGir(false) }
                    delegate: Rectangle {
                        id: satir
                        required property var modelData
                        readonly property bool secili: ekran.d.sorgu === "" && ekran.d.secili === modelData.id
                        readonly property bool isik: satirFare.containsMouse || activeFocus
                        required property int index
                        width: kategoriler.width
                        height: 40 * ekran.s
                        focus: ListView.isCurrentItem
                        radius: 8 * ekran.s
                        activeFocusOnTab: true
                        color: satir.isik && !satir.secili ? Tema.saydam(Tema.metin, 0.08) : "transparent"
                        Rectangle {
                            anchors.fill: parent
                            radius: parent.radius
                            visible: satir.secili
                            gradient: SecimGradyani {}
                        }
                        Row {
                            anchors.fill: parent
                            anchors.leftMargin: 10 * ekran.s
                            anchors.rightMargin: 10 * ekran.s
                            spacing: 8 * ekran.s
                            Image {
                                id: gecmisIkonu
                                visible: satir.modelData.devam
                                source: "ikon/gecmis.svg"
                                width: visible ? 18 * ekran.s : 0
                                height: 18 * ekran.s
                                sourceSize.width: 48
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text {
                                width: parent.width - gecmisIkonu.width - sayiYazisi.width - 2 * parent.spacing
                                text: Dil.yalit(String(satir.modelData.ad))
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: Tema.metin
                                font.bold: satir.secili
                                font.pixelSize: 15 * ekran.s
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text {
                                id: sayiYazisi
                                text: satir.modelData.sayi
                                color: satir.secili ? Tema.metin : Tema.soluk
                                font.pixelSize: 13 * ekran.s
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        MouseArea {
                            id: satirFare
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                kategoriler.currentIndex = satir.index
                                ekran.d.kategoriSec(satir.modelData.id)
                                ekran.forceActiveFocus()
                            }
                        }
                        Keys.onPressed: (olay) => {
                            if (olay.key === Qt.Key_Return || olay.key === Qt.Key_Enter || olay.key === Qt.Key_Space) {
                                olay.accepted = true
                                ekran.d.kategoriSec(satir.modelData.id)
                            }
                        }
                    }
                }
            }

            // Poster grid.
            Item {
                anchors.left: sutun.right
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom

                Text {
                    objectName: "bosMetin"
                    visible: ekran.d.adet === 0
                    anchors.centerIn: parent
                    text: ekran.d.bosMetin
                    textFormat: Text.PlainText
                    color: Tema.soluk
                    font.pixelSize: 16 * ekran.s
                }

                GridView {
                    id: izgara
                    objectName: "izgara"
                    readonly property real bosluk: 14 * ekran.s
                    readonly property int sutunlar: Math.max(1, Math.ceil((width + bosluk / 2) / (168 * ekran.s + bosluk)))
                    visible: ekran.d.adet > 0
                    anchors.fill: parent
                    // Half a gap on each side of every card lies inside the view, and the top spacing is the
                    // view's own margin: a lit card grows by 5 % and must not be cut by the clip.
                    anchors.leftMargin: 16 * ekran.s - bosluk / 2
                    anchors.rightMargin: 18 * ekran.s
                    clip: true
                    topMargin: 14 * ekran.s
                    bottomMargin: 20 * ekran.s
                    cellWidth: width / sutunlar
                    cellHeight: (cellWidth - bosluk) * 1.5 + 16 * ekran.s
                    model: ekran.d.izgara
                    // A view at its top keeps its top margin in sight when the margin grows with the scale or the
                    // first titles arrive; the view does not move by itself then, and would start scrolled past it.
                    function margindaTut() {
                        if (contentY <= originY && contentY !== originY - topMargin)
                            contentY = originY - topMargin
                    }
                    onTopMarginChanged: margindaTut()
                    onCountChanged: margindaTut()
                    onVisibleChanged: margindaTut()
                    cacheBuffer: cellHeight * 2
                    reuseItems: true
                    boundsBehavior: Flickable.StopAtBounds
                    keyNavigationEnabled: true
                    activeFocusOnTab: true
                    Keys.onLeftPressed: (olay) => {
                        olay.accepted = currentIndex % sutunlar === 0
                        if (olay.accepted)
                            kategoriler.forceActiveFocus()
                        else
                            moveCurrentIndexLeft()
                    }
                    Keys.onUpPressed: (olay) => {
                        olay.accepted = true
                        if (currentIndex < sutunlar)
                            arama.forceActiveFocus()
                        else
                            moveCurrentIndexUp()
                    }
                    ScrollBar.vertical: ScrollBar {
                        objectName: "kaydirma"
                        policy: ScrollBar.AlwaysOn
                    }
                    delegate: Item {
                        id: hucre
                        required property var afis
                        required property real ilerleme
                        required property string etiket
                        required property int index
                        width: izgara.cellWidth
                        height: izgara.cellHeight
                        AfisKarti {
                            x: izgara.bosluk / 2
                            width: izgara.cellWidth - izgara.bosluk
                            height: width * 1.5
                            afis: hucre.afis
                            ilerleme: hucre.ilerleme
                            etiket: hucre.etiket
                            olcek: ekran.s
                            focus: hucre.GridView.isCurrentItem
                            basinca: function() { ekran.d.ac(hucre.index) }
                        }
                    }
                }
            }
        }
    }
}
