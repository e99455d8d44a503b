pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as T
import Corvalis

// The programme guide grid: a header with the days and the selected programme, the time ruler, the channels
// down the side (sticky) and their programmes across, a line at now.
EkranGorunumu {
    id: kok
    required property RehberEkran d
    readonly property color mor: Tema.vurgu
    readonly property color amber: Tema.yildiz
    readonly property real kanalGenisligi: 230 * s
    readonly property real satirYuksekligi: 58 * s
    // Pixels per second of the timeline: six per minute at the default size.
    readonly property real pikselSn: 6 * s / 60
    readonly property real zamanGenisligi: Math.max(1, izgara.width - kanalGenisligi)
    readonly property var cetvelListesi: kok.d ? kok.d.cetvel : []

    function boyutBildir() {
        // The view outlives its controller for a moment when the screen closes.
        if (!kok.d) return
        kok.d.boyutlar(kok.zamanGenisligi, kok.pikselSn, Math.max(1, Math.floor(izgara.height / kok.satirYuksekligi)))
        gorunurBildir()
    }
    function gorunurBildir() {
        if (!kok.d) return
        const ilk = Math.max(0, Math.floor(liste.contentY / kok.satirYuksekligi))
        kok.d.gorunurSatirlar(ilk, ilk + Math.ceil(liste.height / kok.satirYuksekligi))
    }
    function saatYaz(t) { return Qt.formatTime(t, "HH:mm") }

    onWidthChanged: boyutBildir()
    onHeightChanged: boyutBildir()
    Component.onCompleted: boyutBildir()

    Connections {
        target: kok.d
        function onSatirGoster(satir) { liste.positionViewAtIndex(satir, ListView.Contain) }
    }

    Rectangle { anchors.fill: parent; color: Tema.arkaPlan }

    // Header: back, title, days, "now" and "favourites first".
    Item {
        id: ust
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 * kok.s }
        // The days move to a line of their own when they do not fit between the title and the buttons.
        readonly property real satir: 44 * kok.s
        readonly property bool ikiSatir: gunSatiri.contentWidth > dugmeler.x - (baslik.x + baslik.width) - 32 * kok.s
        height: ikiSatir ? satir * 2 : satir
        GeriDugme {
            id: geriDugme
            olcek: kok.s
            y: (ust.satir - height) / 2
            basinca: function() { kok.d.geri() }
        }
        Text {
            id: baslik
            anchors { left: geriDugme.right; leftMargin: 14 * kok.s }
            y: (ust.satir - height) / 2
            text: qsTr("Yayın Rehberi")
            color: Tema.baslik
            font.pixelSize: 22 * kok.s
            font.bold: true
        }
        ListView {
            id: gunSatiri
            objectName: "gunler"
            x: ust.ikiSatir ? 0 : baslik.x + baslik.width + 20 * kok.s
            y: ust.ikiSatir ? ust.satir + (ust.satir - height) / 2 : (ust.satir - height) / 2
            width: ust.ikiSatir ? ust.width : dugmeler.x - x - 12 * kok.s
            height: 34 * kok.s
            orientation: ListView.Horizontal
            spacing: 8 * kok.s
            clip: true
            model: kok.d.gunler
            currentIndex: kok.d.gunSira
            onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)
            delegate: Rectangle {
                id: gunCip
                required property var modelData
                required property int index
                readonly property bool secili: index === kok.d.gunSira
                objectName: "gunCipi_" + index
                height: gunSatiri.height
                width: gunYazi.implicitWidth + 28 * kok.s
                radius: height / 2
                color: secili ? kok.mor : "transparent"
                border.color: secili ? kok.mor : Tema.cizgi
                Text {
                    id: gunYazi
                    anchors.centerIn: parent
                    text: gunCip.modelData.ad
                    color: Tema.metin
                    font.pixelSize: 13 * kok.s
                    font.bold: gunCip.secili
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: kok.d.gunSec(gunCip.index)
                }
            }
        }
        Row {
            id: dugmeler
            anchors.right: parent.right
            y: (ust.satir - height) / 2
            spacing: 8 * kok.s
            Cip {
                objectName: "simdiDugmesi"
                yazi: qsTr("Şimdi")
                onTiklandi: kok.d.simdiyeGit()
            }
            Cip {
                objectName: "favorilerOnce"
                yazi: qsTr("Favoriler önce")
                secili: kok.d.favorilerOnce
                onTiklandi: kok.d.favorilerOnceDegis()
            }
        }
    }

    // The selected programme.
    Rectangle {
        id: ayrinti
        objectName: "ayrinti"
        anchors { left: parent.left; right: parent.right; top: ust.bottom; margins: 16 * kok.s; topMargin: 10 * kok.s }
        height: 96 * kok.s
        radius: 10
        color: Tema.saydam(Tema.metin, 0.05)
        readonly property var p: kok.d.secili
        Row {
            anchors { left: parent.left; top: parent.top; margins: 12 * kok.s }
            spacing: 14 * kok.s
            KanalLogo { adres: ayrinti.p.logo || ""; boyut: 56 * kok.s }
            Column {
                width: ayrinti.width - 56 * kok.s - 60 * kok.s - izleDugmesi.width
                spacing: 3 * kok.s
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    color: Tema.soluk
                    font.pixelSize: 13 * kok.s
                    text: (ayrinti.p.numara || "") + "  " + Dil.yalit(ayrinti.p.kanal || "")
                          + (ayrinti.p.bas ? "   ·   " + kok.saatYaz(ayrinti.p.bas) + " – " + kok.saatYaz(ayrinti.p.son) : "")
                }
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    color: Tema.metin
                    font.pixelSize: 18 * kok.s
                    font.bold: true
                    objectName: "seciliAd"
                    text: ayrinti.p.ad !== undefined ? Dil.yalit(ayrinti.p.ad)
                          : (ayrinti.p.yukleniyor ? qsTr("Yükleniyor…") : qsTr("Program bilgisi yok"))
                }
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    color: Tema.acikSoluk
                    font.pixelSize: 12.5 * kok.s
                    text: Dil.yalit(ayrinti.p.aciklama || "")
                }
            }
        }
        Cip {
            id: izleDugmesi
            objectName: "izleDugmesi"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 14 * kok.s }
            secili: true
            yazi: ayrinti.p.gecmis ? (ayrinti.p.arsiv ? qsTr("Kayıttan izle") : qsTr("Arşivde yok"))
                                   : qsTr("Canlı izle")
            onTiklandi: kok.d.secileniOynat()
        }
    }

    // The grid: the ruler over the timeline, the rows below.
    Item {
        id: izgara
        anchors { left: parent.left; right: parent.right; top: ayrinti.bottom; bottom: lejant.top
                  topMargin: 10 * kok.s; bottomMargin: 8 * kok.s }
        onWidthChanged: kok.boyutBildir()
        onHeightChanged: kok.boyutBildir()

        Item {
            id: cetvel
            objectName: "cetvel"
            x: kok.kanalGenisligi
            width: kok.zamanGenisligi
            height: 28 * kok.s
            clip: true
            // Marks kept while the window moves: only their places and texts change.
            Repeater {
                model: Math.max(8, Math.ceil(kok.zamanGenisligi / (1800 * kok.pikselSn)) + 2)
                delegate: Item {
                    id: cetvelIsareti
                    required property int index
                    readonly property var isaret: index < kok.cetvelListesi.length ? kok.cetvelListesi[index] : null
                    visible: isaret !== null
                    x: isaret ? isaret.x * kok.pikselSn : 0
                    height: cetvel.height
                    Rectangle { width: 1; height: parent.height * 0.4; anchors.bottom: parent.bottom; color: Tema.saydam(Tema.metin, 0x55 / 255) }
                    Text {
                        x: 5 * kok.s
                        text: cetvelIsareti.isaret ? cetvelIsareti.isaret.metin : ""
                        color: Tema.soluk
                        font.pixelSize: 12.5 * kok.s
                    }
                }
            }
        }
        Row {
            x: 8 * kok.s
            height: cetvel.height
            spacing: 6 * kok.s
            Cip { yazi: "◀"; kucuk: true; onTiklandi: kok.d.kaydir(-1800) }
            Cip { yazi: "▶"; kucuk: true; onTiklandi: kok.d.kaydir(1800) }
        }

        ListView {
            id: liste
            objectName: "satirlar"
            anchors { left: parent.left; right: parent.right; top: cetvel.bottom; bottom: parent.bottom }
            clip: true
            model: kok.d.model
            boundsBehavior: Flickable.StopAtBounds
            cacheBuffer: kok.satirYuksekligi * 4
            reuseItems: true
            onContentYChanged: kok.gorunurBildir()
            onHeightChanged: kok.gorunurBildir()
            T.ScrollBar.vertical: T.ScrollBar { policy: T.ScrollBar.AsNeeded }
            delegate: Item {
                id: satir
                required property int index
                required property string etiket
                required property string logo
                required property int numara
                required property int durum
                readonly property bool imlecte: index === kok.d.imlecSatir
                width: liste.width
                height: kok.satirYuksekligi

                // Time cells first: the channel cell lies over them when they reach under it.
                Item {
                    x: kok.kanalGenisligi
                    width: kok.zamanGenisligi
                    height: parent.height
                    clip: true
                    Text {
                        visible: satir.durum !== 2 || hucreler.sayi === 0
                        anchors.verticalCenter: parent.verticalCenter
                        x: 12 * kok.s
                        color: Tema.soluk
                        font.pixelSize: 13 * kok.s
                        text: satir.durum === 2 ? qsTr("Program bilgisi yok") : qsTr("Yükleniyor…")
                    }
                    // The row's cells, kept with the row: moving through time or to another row rebinds them
                    // instead of making new ones.
                    Repeater {
                        model: RehberHucreleri {
                            id: hucreler
                            ekran: kok.d
                            sira: satir.index
                        }
                        delegate: Rectangle {
                            id: hucre
                            required property int index
                            required property bool dolu
                            required property string ad
                            required property real konum
                            required property real sure
                            required property real zaman
                            required property bool simdi
                            required property bool gecmis
                            required property bool arsiv
                            required property bool secili
                            objectName: dolu ? "hucre_" + satir.index + "_" + index : ""
                            visible: dolu
                            x: konum * kok.pikselSn + 1
                            y: 2 * kok.s
                            width: Math.max(2, sure * kok.pikselSn - 2)
                            height: satir.height - 4 * kok.s
                            radius: 6 * kok.s
                            color: secili ? kok.mor
                                   : simdi ? Tema.saydam(Tema.vurgu, 0.28)
                                   : Tema.saydam(Tema.metin, gecmis ? 0.04 : 0.09)
                            border.color: secili ? Tema.metin : "transparent"
                            border.width: 2
                            opacity: gecmis && !arsiv && !secili ? 0.6 : 1
                            Text {
                                visible: hucre.arsiv
                                // The title stays in view when the programme began left of the window.
                                x: Math.max(0, -hucre.x) + 8 * kok.s
                                anchors.verticalCenter: parent.verticalCenter
                                text: "⟲"
                                color: kok.amber
                                font.pixelSize: 14 * kok.s
                            }
                            Text {
                                readonly property real sol: Math.max(0, -hucre.x) + 8 * kok.s + (hucre.arsiv ? 20 * kok.s : 0)
                                x: sol
                                width: Math.max(0, hucre.width - sol - 6 * kok.s)
                                anchors.verticalCenter: parent.verticalCenter
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                color: Tema.metin
                                font.pixelSize: 13.5 * kok.s
                                font.bold: hucre.simdi
                                text: hucre.ad
                            }
                            MouseArea {
                                anchors.fill: parent
                                enabled: hucre.dolu
                                onClicked: kok.d.programTiklandi(satir.index, hucre.zaman)
                                onDoubleClicked: kok.d.programCiftTiklandi(satir.index, hucre.zaman)
                            }
                        }
                    }
                }
                // The sticky channel cell.
                Rectangle {
                    width: kok.kanalGenisligi - 4 * kok.s
                    height: parent.height - 4 * kok.s
                    y: 2 * kok.s
                    radius: 6 * kok.s
                    color: satir.imlecte ? Tema.koyuMor : Tema.rehberHucresi
                    Row {
                        anchors { fill: parent; leftMargin: 8 * kok.s }
                        spacing: 8 * kok.s
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 34 * kok.s
                            horizontalAlignment: Text.AlignRight
                            text: satir.numara
                            color: Tema.soluk
                            font.pixelSize: 12.5 * kok.s
                        }
                        KanalLogo { anchors.verticalCenter: parent.verticalCenter; adres: satir.logo; boyut: 38 * kok.s }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: kok.kanalGenisligi - 110 * kok.s
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: satir.etiket
                            color: Tema.metin
                            font.pixelSize: 13.5 * kok.s
                            font.bold: satir.imlecte
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: kok.d.kanalTiklandi(satir.index)
                        onDoubleClicked: { kok.d.kanalTiklandi(satir.index); kok.d.simdiyeGit(); kok.d.secileniOynat() }
                    }
                }
            }
            // Horizontal wheel (or Shift + wheel) moves through time; the vertical wheel scrolls the rows.
            WheelHandler {
                acceptedModifiers: Qt.ShiftModifier
                onWheel: (olay) => kok.d.kaydir(olay.angleDelta.y > 0 ? -1800 : 1800)
            }
        }

        // The line at now.
        Rectangle {
            objectName: "simdiCizgisi"
            readonly property real konum: kok.d.simdiSn * kok.pikselSn
            visible: konum >= 0 && konum <= kok.zamanGenisligi
            x: kok.kanalGenisligi + konum
            y: cetvel.height * 0.4
            width: 2
            height: izgara.height - y
            color: kok.amber
        }
    }

    // The legend of the colour keys.
    Row {
        id: lejant
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 10 * kok.s }
        spacing: 18 * kok.s
        LejantOgesi { renk: Tema.metin; etiket: qsTr("Favoriler önce"); tus: "F1"; onTiklandi: kok.d.favorilerOnceDegis() }
        LejantOgesi { renk: Tema.tusMavi; etiket: qsTr("Önceki gün"); tus: "F2"; onTiklandi: kok.d.tus(Qt.Key_F2, 0, "", false) }
        LejantOgesi { renk: Tema.tusYesil; etiket: qsTr("Sonraki gün"); tus: "F3"; onTiklandi: kok.d.tus(Qt.Key_F3, 0, "", false) }
        LejantOgesi { renk: Tema.vurgu; etiket: qsTr("Şimdi"); tus: "F4"; onTiklandi: kok.d.simdiyeGit() }
        LejantOgesi { renk: kok.amber; etiket: qsTr("İzle"); tus: "Enter"; onTiklandi: kok.d.secileniOynat() }
    }

    component Cip: Rectangle {
        id: cip
        property string yazi
        property bool secili: false
        property bool kucuk: false
        signal tiklandi()
        height: (kucuk ? 24 : 34) * kok.s
        width: cipYazi.implicitWidth + (kucuk ? 16 : 28) * kok.s
        radius: height / 2
        color: secili ? kok.mor : (cipFare.containsMouse ? Tema.koyuMor : "transparent")
        border.color: secili ? kok.mor : Tema.cizgi
        Text {
            id: cipYazi
            anchors.centerIn: parent
            text: cip.yazi
            color: Tema.metin
            font.pixelSize: (cip.kucuk ? 11.5 : 13) * kok.s
            font.bold: cip.secili
        }
        MouseArea {
            id: cipFare
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: cip.tiklandi()
        }
    }

    component LejantOgesi: Item {
        id: lo
        property color renk
        property string etiket
        property string tus
        signal tiklandi()
        implicitWidth: loSatir.implicitWidth
        implicitHeight: loSatir.implicitHeight
        Row {
            id: loSatir
            spacing: 6 * kok.s
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 12 * kok.s; height: 12 * kok.s; radius: 3 * kok.s
                color: lo.renk
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: lo.etiket + "  (" + lo.tus + ")"
                color: Tema.soluk
                font.pixelSize: 12 * kok.s
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: lo.tiklandi()
        }
    }
}
