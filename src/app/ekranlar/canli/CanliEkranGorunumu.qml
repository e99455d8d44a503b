pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as T
import QtQuick.Layouts
import Corvalis
import Corvalis.Video

// The live TV screen: the picture over the whole window, the columns, info box, legend and clock over it.
EkranGorunumu {
    id: kok
    objectName: "canliGorunumu"
    required property CanliEkran d
    olcekEnAz: 0.7
    olcekEnCok: 1.6
    readonly property color mor: Tema.vurgu
    readonly property color amber: Tema.yildiz
    // Rows of both columns are this high, unscaled: the scrolling arithmetic relies on it.
    readonly property int satir: 46
    // The favourite star's width is measured once, not bound to its own implicit width (a binding loop in a Row).
    FontMetrics { id: yildizOlcusu; font.pixelSize: 12 * kok.s }

    function odakla() { kok.forceActiveFocus() }

    onWidthChanged: boyutBildir()
    onHeightChanged: boyutBildir()
    function boyutBildir() {
        // Also called while the view is built and torn down, when it has no controller.
        if (kok.d)
            kok.d.boyutlar(width, katListesi.height, kanalListesi.height)
    }

    Connections {
        target: kok.d
        function onOdakIstegi() { kok.odakla() }
        function onAramaOdakIstegi() {
            if (aramaKutusu.visible) {
                aramaKutusu.alan.forceActiveFocus()
                aramaKutusu.alan.selectAll()
            }
        }
        function onAramaMetniDegisti(metin) { aramaKutusu.alan.text = metin }
        function onKaydirmaIstegi() {
            katListesi.contentY = kok.d.katKaydirma + katListesi.originY
            kanalListesi.contentY = kok.d.kanalKaydirma + kanalListesi.originY
        }
        function onMenuIstegi(kategori, x, y) { kok.menuAc(kategori, x, y, true) }
        function onAltDurumDegisti() { kok.akisPaneliKur() }
        function onAkisKaydirIstegi(adim) { if (kok.akisPaneli) kok.akisPaneli.kaydir(adim) }
        function onAkisKonumIstegi(satir) { if (kok.akisPaneli) kok.akisPaneli.konum(satir) }
        function onAramaPenceresiIstegi() {
            if (!kok.aramaPenceresi)
                kok.aramaPenceresi = aramaPenceresiYapici.createObject(kok)
            kok.aramaPenceresi.ac()
        }
    }

    // Pointer anywhere: wakes the overlay, shows the info box, tells whether the pointer is inside.
    HoverHandler {
        id: fareIzi
        // The scene sends hover again on every new frame of the picture: only a real move counts as activity.
        property point sonYer: Qt.point(-1, -1)
        onHoveredChanged: kok.d.fareIceride = hovered
        onPointChanged: {
            const yer = point.scenePosition
            if (yer.x === sonYer.x && yer.y === sonYer.y)
                return
            sonYer = yer
            kok.d.fareUzerinde()
        }
    }
    PointHandler {
        acceptedButtons: Qt.AllButtons
        onActiveChanged: if (active) kok.d.fareHareketi()
    }

    // 1. The picture.
    VideoYuzeyi {
        id: video
        objectName: "video"
        anchors.fill: parent
        player: kok.d.oynatici
        oran: Ayar.oran
        donanim: Ayar.donanim
    }
    MouseArea {
        objectName: "resim"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onClicked: kok.d.resimTiklandi()
        onDoubleClicked: kok.d.resimCiftTiklandi()
        onWheel: (olay) => { kok.d.fareHareketi(); olay.accepted = false }
    }

    // 2. The clock.
    Text {
        objectName: "saat"
        visible: !kok.d.tamEkranda || kok.d.bilgiGorunur
        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 16
        text: kok.d.saat
        color: Tema.metin
        font.pixelSize: 17 * kok.s
        font.bold: true
        style: Text.Raised
        styleColor: Tema.arkaPlan
    }

    // 3. The list overlay (list mode).
    Item {
        id: katman
        objectName: "listeKatmani"
        anchors.fill: parent
        visible: !kok.d.tamEkranda && opacity > 0
        opacity: kok.d.listeGizli ? 0 : 1
        enabled: !kok.d.listeGizli
        Behavior on opacity { NumberAnimation { duration: 300 } }

        // The column panel.
        Item {
            id: panel
            width: kok.width * 0.46
            height: kok.height

            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Tema.saydam(Tema.arkaPlan, 0.72) }
                    GradientStop { position: 0.7; color: Tema.saydam(Tema.arkaPlan, 0.72) }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }

            GeriDugme {
                id: anaMenu
                objectName: "anaMenuDugmesi"
                x: 10
                y: 10
                yazi: qsTr("Ana Menü")
                olcek: 0.9 * kok.s
            }

            Row {
                id: sutunlar
                y: anaMenu.y + anaMenu.height + 10 * kok.s
                width: panel.width
                height: panel.height - y

                // Category column.
                Column {
                    width: sutunlar.width * 0.34
                    height: sutunlar.height
                    KolBaslik {
                        id: katBaslik
                        sol: qsTr("Kategori: [{0}/{1}]").replace("{0}", kok.d.katSira + 1)
                                                          .replace("{1}", kok.d.kategoriler.length)
                    }
                    ListView {
                        id: katListesi
                        objectName: "kategoriListesi"
                        width: parent.width
                        height: parent.height - katBaslik.height
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        model: kok.d.kategoriler
                        onHeightChanged: kok.boyutBildir()
                        onContentYChanged: kok.d.kaydirildi(true, contentY - originY)
                        onMovingChanged: kok.d.fareHareketi()
                        delegate: Satir {
                            id: katSatir
                            required property var modelData
                            required property int index
                            readonly property bool secili: index === kok.d.katSira
                            width: katListesi.width
                            onDokundu: kok.d.katTiklandi(katSatir.index)
                            onSagTiklandi: (x, y) => {
                                kok.d.katSagTiklandi(katSatir.index)
                                kok.menuAc(true, x, y, false)
                            }
                            Rectangle {
                                anchors.fill: parent
                                visible: katSatir.secili || katSatir.uzerinde
                                gradient: Gradient {
                                    orientation: Gradient.Horizontal
                                    GradientStop {
                                        position: 0
                                        color: katSatir.secili ? Tema.saydam(Tema.vurgu, kok.d.katOdakta ? 0.75 : 0.5)
                                                               : Tema.saydam(Tema.vurgu, 0.25)
                                    }
                                    GradientStop {
                                        position: 1
                                        color: katSatir.secili ? Tema.saydam(Tema.vurgu, 0.08)
                                                               : Tema.saydam(Tema.vurgu, 0.25)
                                    }
                                }
                            }
                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 1
                                color: Tema.saydam(Tema.metin, 0.12)
                            }
                            Text {
                                x: 18
                                width: parent.width - 24
                                anchors.verticalCenter: parent.verticalCenter
                                text: katSatir.modelData.ad
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: Tema.metin
                                font.pixelSize: 15.5 * kok.s
                                font.bold: katSatir.secili
                            }
                        }
                    }
                }

                // Channel column.
                Column {
                    id: kanalSutunu
                    width: sutunlar.width * 0.66
                    height: sutunlar.height
                    KolBaslik {
                        id: kanalBaslik
                        visible: kok.d.katId !== "__tum__"
                        sag: kok.d.sayac
                    }
                    AramaKutusu {
                        id: aramaKutusu
                        visible: kok.d.katId === "__tum__"
                    }
                    Item {
                        width: parent.width
                        height: parent.height - (kanalBaslik.visible ? kanalBaslik.height : aramaKutusu.height)
                        clip: true
                        ListView {
                            id: kanalListesi
                            objectName: "kanalListesi"
                            // A row being dragged, the place it would drop at (0 .. count), the pointer's y.
                            property int surukleKaynak: -1
                            property int surukleHedef: -1
                            property real surukleY: 0
                            property string surukleAd: ""
                            property string surukleLogo: ""
                            function surukleBasla(i, ad, logo, p) {
                                surukleKaynak = i
                                surukleAd = ad
                                surukleLogo = logo
                                surukleYer(p)
                            }
                            function surukleYer(p) {
                                surukleY = mapFromItem(null, p.x, p.y).y
                                hedefBul()
                                if (surukleY < kok.satir)
                                    kenarKaydir(-1)
                                else if (surukleY > height - kok.satir)
                                    kenarKaydir(1)
                                else
                                    kenarKaydirma.stop()
                                kok.d.fareHareketi()
                            }
                            function hedefBul() {
                                const yer = Math.round((surukleY + contentY - originY) / kok.satir)
                                surukleHedef = Math.max(0, Math.min(count, yer))
                            }
                            function surukleBit() {
                                kenarKaydirma.stop()
                                const kaynak = surukleKaynak
                                const hedef = surukleHedef
                                surukleKaynak = -1
                                surukleHedef = -1
                                if (kaynak >= 0 && hedef >= 0)
                                    kok.d.kanalBirak(kaynak, hedef)
                                kok.odakla()
                            }
                            function kenarKaydir(yon) {
                                const hedef = originY + (yon < 0 ? 0 : Math.max(0, contentHeight - height))
                                if (kenarKaydirma.running && kenarKaydirma.to === hedef)
                                    return
                                kenarKaydirma.to = hedef
                                kenarKaydirma.restart()
                            }
                            anchors.fill: parent
                            visible: kok.d.kanalSayisi > 0
                            // The mouse drags rows to reorder them; the wheel and the scroll bar scroll.
                            interactive: false
                            boundsBehavior: Flickable.StopAtBounds
                            model: kok.d.kanalModeli
                            reuseItems: true
                            onHeightChanged: kok.boyutBildir()
                            onContentYChanged: {
                                kok.d.kaydirildi(false, contentY - originY)
                                if (surukleKaynak >= 0)
                                    hedefBul()
                            }
                            delegate: KanalSatiri {}
                            T.ScrollBar.vertical: T.ScrollBar {
                                onPressedChanged: if (pressed) kok.d.fareHareketi()
                            }
                            WheelHandler {
                                target: null
                                onWheel: (olay) => {
                                    const liste = kanalListesi
                                    const enCok = Math.max(0, liste.contentHeight - liste.height)
                                    const adim = olay.pixelDelta.y !== 0 ? olay.pixelDelta.y
                                                                         : olay.angleDelta.y / 120 * 3 * kok.satir
                                    liste.contentY = Math.max(0, Math.min(enCok, liste.contentY - liste.originY - adim))
                                                     + liste.originY
                                    kok.d.fareHareketi()
                                }
                            }
                            SmoothedAnimation {
                                id: kenarKaydirma
                                target: kanalListesi
                                property: "contentY"
                                velocity: 12 * kok.satir
                            }
                        }
                        // The dragged row follows the pointer; a line marks where it would drop.
                        Rectangle {
                            objectName: "birakmaCizgisi"
                            visible: kanalListesi.surukleHedef >= 0
                            y: kanalListesi.surukleHedef * kok.satir - kanalListesi.contentY + kanalListesi.originY - 1
                            width: kanalListesi.width - 8
                            height: 2
                            color: kok.mor
                        }
                        Rectangle {
                            visible: kanalListesi.surukleKaynak >= 0
                            y: Math.max(0, Math.min(kanalListesi.height - height, kanalListesi.surukleY - height / 2))
                            width: kanalListesi.width - 8
                            height: kok.satir - 4
                            radius: 4
                            opacity: 0.85
                            color: Tema.saydam(Tema.imlec, 199 / 255)
                            Row {
                                x: 46
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 12
                                KanalLogo {
                                    anchors.verticalCenter: parent.verticalCenter
                                    adres: kanalListesi.surukleLogo
                                    boyut: 34
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: kanalListesi.surukleAd
                                    textFormat: Text.PlainText
                                    color: Tema.metin
                                    font.pixelSize: 15.5 * kok.s
                                }
                            }
                        }
                        Text {
                            objectName: "bosMetin"
                            visible: kok.d.kanalSayisi === 0
                            x: 14
                            y: 14
                            width: parent.width - 28
                            text: kok.d.bosMetin
                            wrapMode: Text.Wrap
                            color: Tema.soluk
                            font.pixelSize: 14 * kok.s
                        }
                    }
                }
            }
        }

        BilgiKutusu {
            visible: kok.d.oynuyor
            tamEkran: false
        }

        Lejant {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
        }
    }

    // 4. The info box in fullscreen mode.
    BilgiKutusu {
        id: tamBilgiKutusu
        visible: kok.d.tamEkranda && kok.d.oynuyor && opacity > 0
        opacity: kok.d.bilgiGorunur ? 1 : 0
        tamEkran: true
        Behavior on opacity { NumberAnimation { duration: 250 } }
    }

    // 5. The control bar.
    KontrolCubugu {
        visible: kok.d.tamEkranda && kok.d.bilgiGorunur && kok.d.fareIceride
    }

    // 5b. The catch-up bar.
    ArsivCubugu {
        d: kok.d
        olcek: kok.s
        visible: kok.d.arsivde && (!kok.d.tamEkranda || kok.d.bilgiGorunur || kok.d.duraklatildi)
        x: (kok.d.tamEkranda ? 0.02 : 0.47) * kok.width
        width: (kok.d.tamEkranda ? 0.96 : 0.51) * kok.width
        anchors.bottom: parent.bottom
        // Above the info box, which shows the channel and the programme under it.
        anchors.bottomMargin: kok.d.tamEkranda ? kok.height - tamBilgiKutusu.y + 8 * kok.s : 150 * kok.s
        onBitti: kok.odakla()
    }

    // 6. The guide panel, made the first time it opens; its place in this list keeps it under what follows.
    Item {
        id: akisYeri
        anchors.fill: parent
    }
    property AkisPaneli akisPaneli: null
    Component {
        id: akisPaneliYapici
        AkisPaneli { visible: kok.d.akisAcik }
    }
    function akisPaneliKur() {
        if (!kok.akisPaneli && kok.d && kok.d.akisAcik)
            kok.akisPaneli = akisPaneliYapici.createObject(akisYeri)
    }

    // 7. The move strip.
    TasimaSeridi {
        visible: kok.d.tasiyor
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40 * kok.s
    }

    // 8. Back to the list in fullscreen mode.
    GeriDugme {
        objectName: "listeDugmesi"
        visible: kok.d.tamEkranda && kok.d.bilgiGorunur && kok.d.fareIceride
        x: 14
        y: 12
        yazi: qsTr("Liste")
        olcek: kok.s
        basinca: function() { kok.d.listeModu(); kok.odakla() }
    }

    // Menus and the search dialog. They are made on first use: opening the screen, which the user waits for,
    // does not pay for them.
    property KanalMenusu kanalMenu: null
    property KategoriMenusu katMenu: null
    property AramaPenceresi aramaPenceresi: null
    function menuAc(kategori, x, y, klavyeyle) {
        if (!kategori && kok.d.kanalSayisi === 0)
            return
        if (kategori && !kok.katMenu)
            kok.katMenu = katMenuYapici.createObject(kok)
        if (!kategori && !kok.kanalMenu)
            kok.kanalMenu = kanalMenuYapici.createObject(kok)
        const m = kategori ? kok.katMenu : kok.kanalMenu
        m.x = x
        m.y = y
        m.ac(klavyeyle === true)
    }

    Component {
        id: kanalMenuYapici
        KanalMenusu { objectName: "kanalMenusu" }
    }
    Component {
        id: katMenuYapici
        KategoriMenusu { objectName: "kategoriMenusu" }
    }
    Component {
        id: aramaPenceresiYapici
        AramaPenceresi {}
    }

    // ---- pieces ----

    component KolBaslik: Item {
        property string sol: ""
        property string sag: ""
        width: parent ? parent.width : 0
        height: 34 * kok.s
        Text {
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            text: parent.sol
            color: Tema.acikSoluk
            font.pixelSize: 14.5 * kok.s
        }
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            text: parent.sag
            color: Tema.acikSoluk
            font.pixelSize: 14.5 * kok.s
        }
    }

    // A row of either column: hover, click, double click, right click.
    component Satir: Item {
        id: satir
        signal dokundu()
        signal ciftDokundu()
        signal sagTiklandi(real x, real y)
        // Pressing and moving the row drags it (the channel column reorders with it).
        property bool suruklenebilir: false
        signal surukleBasladi(point yer)
        signal surukleDegisti(point yer)
        signal surukleBitti()
        readonly property bool uzerinde: fare.containsMouse
        readonly property bool suruklenen: surukle.active
        height: 46
        MouseArea {
            id: fare
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            // A right press opens a menu, which keeps the keys: its release gives them back to nothing.
            onClicked: (olay) => {
                if (olay.button !== Qt.LeftButton) return
                satir.dokundu()
                kok.odakla()
            }
            onDoubleClicked: (olay) => {
                if (olay.button !== Qt.LeftButton) return
                satir.ciftDokundu()
                kok.odakla()
            }
            onPressed: (olay) => {
                if (olay.button === Qt.RightButton) {
                    const p = satir.mapToItem(kok, olay.x, olay.y)
                    satir.sagTiklandi(p.x, p.y)
                }
            }
            // On the mouse area itself, so that it sees the press first and takes over once the row moves.
            DragHandler {
                id: surukle
                target: null
                enabled: satir.suruklenebilir
                acceptedButtons: Qt.LeftButton
                xAxis.enabled: false
                onActiveChanged: {
                    if (active)
                        satir.surukleBasladi(centroid.scenePosition)
                    else
                        satir.surukleBitti()
                }
                onCentroidChanged: if (active) satir.surukleDegisti(centroid.scenePosition)
            }
        }
    }

    component KanalSatiri: Satir {
        id: ks
        required property int index
        required property string sid
        required property string ad
        required property string logo
        required property bool favori
        readonly property bool imlec: index === kok.d.kanalSira
        readonly property bool oynayan: sid === kok.d.oynayanSid
        width: kanalListesi.width
        opacity: kanalListesi.surukleKaynak === index ? 0.35 : 1
        onDokundu: kok.d.kanalTiklandi(ks.index)
        onCiftDokundu: kok.d.kanalCiftTiklandi(ks.index)
        onSagTiklandi: (x, y) => {
            kok.d.kanalSagTiklandi(ks.index)
            kok.menuAc(false, x, y, false)
        }
        suruklenebilir: kok.d.tasinabilir && !kok.d.tasiyor
        onSurukleBasladi: (yer) => kanalListesi.surukleBasla(ks.index, ks.ad, ks.logo, yer)
        onSurukleDegisti: (yer) => kanalListesi.surukleYer(yer)
        onSurukleBitti: kanalListesi.surukleBit()
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 2
            anchors.bottomMargin: 2
            anchors.rightMargin: 8
            radius: 4
            visible: ks.imlec || ks.uzerinde
            color: ks.imlec ? Tema.saydam(Tema.imlec, (kok.d.tasiyor ? 230 : kok.d.katOdakta ? 128 : 199) / 255)
                            : Tema.saydam(Tema.metin, 20 / 255)
            border.width: ks.imlec && kok.d.tasiyor ? 2 : 0
            border.color: Tema.metin
        }
        Row {
            x: 8
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0
            Text {
                width: 28
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignRight
                text: ks.index + 1
                color: ks.oynayan ? kok.amber : Tema.soluk
                font.pixelSize: 12 * kok.s
            }
            Item { width: 10; height: 1 }
            KanalLogo {
                anchors.verticalCenter: parent.verticalCenter
                adres: ks.logo
                boyut: 34
            }
            Item { width: 12; height: 1 }
            Text {
                id: kanalAdi
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 84 - yildiz.width - nokta.width
                text: ks.ad
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Tema.metin
                font.pixelSize: 15.5 * kok.s
            }
            Text {
                id: yildiz
                anchors.verticalCenter: parent.verticalCenter
                visible: ks.favori
                width: visible ? Math.ceil(yildizOlcusu.advanceWidth(" ★")) : 0
                text: " ★"
                color: kok.amber
                font.pixelSize: 12 * kok.s
            }
            Item {
                id: nokta
                anchors.verticalCenter: parent.verticalCenter
                visible: ks.oynayan
                width: visible ? 6 + 9 * kok.s : 0
                height: 9 * kok.s
                Rectangle {
                    x: 6
                    width: 9 * kok.s
                    height: width
                    radius: width / 2
                    color: Tema.yayinda
                }
            }
        }
    }

    // The search field of "Tümü".
    component AramaKutusu: Item {
        id: ak
        property alias alan: alan
        width: parent ? parent.width : 0
        height: 34 + 8
        Rectangle {
            x: 8
            y: 4
            width: parent.width - 16 - sayacYazi.width - 12
            height: 34
            radius: 6
            color: Tema.saydam(Tema.metin, 0.2)
            Image {
                id: buyutec
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                source: "ikon/ara.svg"
                width: 18
                height: 18
                sourceSize.width: 36; sourceSize.height: 36
                opacity: 0.8
            }
            TextInput {
                id: alan
                objectName: "aramaAlani"
                anchors.left: buyutec.right
                anchors.leftMargin: 8
                anchors.right: temizle.left
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                color: Tema.metin
                font.pixelSize: 14 * kok.s
                clip: true
                selectByMouse: true
                onTextEdited: kok.d._sorguDegis(text)
                onActiveFocusChanged: kok.d.aramaOdakta = activeFocus
                Text {
                    visible: alan.text.length === 0
                    text: qsTr("Kanal adı ara…")
                    color: Tema.soluk
                    font: alan.font
                }
                TapHandler { onTapped: kok.d.fareHareketi() }
            }
            Image {
                id: temizle
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: kok.d.sorgu.length > 0
                source: "ikon/kapat.svg"
                width: 16
                height: 16
                sourceSize.width: 32; sourceSize.height: 32
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: { alan.text = ""; kok.d._sorguDegis("") }
                }
            }
        }
        Text {
            id: sayacYazi
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            text: kok.d.sayac
            color: Tema.acikSoluk
            font.pixelSize: 14.5 * kok.s
        }
    }

    // The info box: the playing channel, now and next.
    component BilgiKutusu: Rectangle {
        id: bk
        property bool tamEkran: false
        x: kok.width * (tamEkran ? 0.02 : 0.47)
        width: kok.width * 0.98 - x
        height: icerik.implicitHeight + 12
        y: kok.height - (tamEkran ? 60 : 54) - height
        radius: 10
        border.color: Tema.saydam(Tema.metin, 0.13)
        border.width: 1
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Tema.saydam(Tema.panelYuzeyi, 0.55) }
            GradientStop { position: 1; color: Tema.saydam(Tema.panelYuzeyi, 0.35) }
        }
        Row {
            id: icerik
            x: 14
            y: 6
            width: parent.width - 28
            spacing: 12
            KanalLogo {
                anchors.verticalCenter: parent.verticalCenter
                adres: kok.d.oynayanLogo
                boyut: 40
            }
            Column {
                width: parent.width - 52
                spacing: 2
                Row {
                    width: parent.width
                    spacing: 8
                    Text {
                        objectName: "oynayanAdi"
                        width: Math.min(implicitWidth, parent.width - 200)
                        text: kok.d.oynayanAd
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Tema.metin
                        font.pixelSize: 17 * kok.s
                        font.bold: true
                        style: Text.Raised
                        styleColor: Tema.arkaPlan
                    }
                    Image {
                        visible: kok.d.duraklatildi
                        source: "ikon/duraklat.svg"
                        width: 22; height: 22
                        sourceSize.width: 44; sourceSize.height: 44
                    }
                    Image {
                        visible: kok.d.ses === 0
                        source: "ikon/sessiz.svg"
                        width: 22; height: 22
                        sourceSize.width: 44; sourceSize.height: 44
                    }
                    Rectangle {
                        visible: kok.d.goruntuBilgisi !== ""
                        width: gb.implicitWidth + 10
                        height: gb.implicitHeight + 4
                        radius: 5
                        color: Tema.saydam(Tema.metin, 0.2)
                        Text {
                            id: gb
                            objectName: "goruntuBilgisi"
                            anchors.centerIn: parent
                            text: kok.d.goruntuBilgisi
                            color: Tema.metin
                            font.pixelSize: 12.5 * kok.s
                            font.weight: Font.DemiBold
                        }
                    }
                }
                Text {
                    width: parent.width
                    textFormat: Text.StyledText
                    elide: Text.ElideRight
                    color: Tema.acikSoluk
                    font.pixelSize: 12.5 * kok.s
                    // Built by the controller with every provider text escaped.
                    text: kok.d.bilgiSatiri
                }
                Item { width: 1; height: 4; visible: kok.d.bilgiProgramVar }
                Rectangle {
                    visible: kok.d.bilgiProgramVar
                    width: parent.width
                    height: 3
                    color: Tema.saydam(Tema.metin, 0.33)
                    Rectangle {
                        width: parent.width * kok.d.bilgiIlerleme
                        height: 3
                        color: kok.mor
                    }
                }
            }
        }
    }

    function saatYaz(t) { return Qt.formatTime(t, "HH:mm") }

    // The legend of the colour keys.
    component Lejant: Rectangle {
        color: Tema.saydam(Tema.arkaPlan, 0.6)
        width: lejantSatiri.implicitWidth + 20 * kok.s
        height: lejantSatiri.implicitHeight + 12 * kok.s
        Row {
            id: lejantSatiri
            anchors.centerIn: parent
            spacing: 14 * kok.s
            LejantOgesi { renk: Tema.metin; cerceve: Tema.arkaPlan; etiket: qsTr("Favori liste"); tus: "F1"; onBasildi: kok.d.lejantF1() }
            LejantOgesi { renk: Tema.tusMavi; etiket: qsTr("Yayın akışı"); tus: "F2"; onBasildi: kok.d.akisAc() }
            LejantOgesi { renk: Tema.tusYesil; etiket: qsTr("Favori"); tus: "F3"; onBasildi: kok.d.favori() }
            LejantOgesi { renk: Tema.vurgu; etiket: qsTr("Dil"); tus: "F4"; onBasildi: kok.d.sesDili() }
            LejantOgesi { renk: Tema.tusTuruncu; etiket: qsTr("Ara"); tus: "Ctrl+F"; onBasildi: kok.d.ara() }
        }
    }
    component LejantOgesi: Item {
        id: lo
        property color renk
        property color cerceve: "transparent"
        property string etiket
        property string tus
        signal basildi()
        implicitWidth: loSatir.implicitWidth
        implicitHeight: loSatir.implicitHeight
        Row {
            id: loSatir
            spacing: 6 * kok.s
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 19 * kok.s
                height: 11 * kok.s
                color: lo.renk
                border.color: lo.cerceve
                border.width: 1
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: lo.etiket
                color: Tema.metin
                font.pixelSize: 13 * kok.s
                font.bold: true
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: tusYazi.implicitWidth + 8
                height: tusYazi.implicitHeight + 4
                radius: 3
                color: "transparent"
                border.color: Tema.saydam(Tema.metin, 0x55 / 255)
                Text {
                    id: tusYazi
                    anchors.centerIn: parent
                    text: lo.tus
                    color: Tema.acikSoluk
                    font.pixelSize: 9 * kok.s
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: { lo.basildi(); kok.odakla() }
        }
    }

    // The control bar of fullscreen mode.
    component KontrolCubugu: Rectangle {
        objectName: "kontrolCubugu"
        anchors.bottom: parent.bottom
        width: kok.width
        height: 52
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Tema.saydam(Tema.arkaPlan, 0.8) }
        }
        Row {
            x: 16
            width: parent.width - 32
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            IkonDugme { ikon: "liste"; ipucu: qsTr("Liste (Enter)"); onBasildi: kok.d.listeModu() }
            IkonDugme { ikon: "onceki"; ipucu: qsTr("Önceki kanal (PgUp)"); onBasildi: kok.d.kanalDegis(-1) }
            IkonDugme { ikon: kok.d.duraklatildi ? "oynat" : "duraklat"; ipucu: qsTr("Duraklat (Space)"); onBasildi: kok.d.duraklat() }
            IkonDugme { ikon: "sonraki"; ipucu: qsTr("Sonraki kanal (PgDn)"); onBasildi: kok.d.kanalDegis(1) }
            IkonDugme { ikon: "degistir"; ipucu: qsTr("Önceki izlenen kanal (→ / R)"); onBasildi: kok.d.geriCagir() }
            IkonDugme { ikon: "akis"; ipucu: qsTr("Yayın akışı (G)"); onBasildi: kok.d.akisAc() }
            IkonDugme { ikon: "rehber"; ipucu: qsTr("Yayın rehberi (E)"); onBasildi: kok.d.rehberAc() }
            Item { width: 8; height: 1 }
            IkonDugme { ikon: kok.d.ses === 0 ? "sessiz" : "ses"; ipucu: qsTr("Sessiz (M)"); onBasildi: kok.d.sessiz() }
            T.Slider {
                id: sesCubugu
                objectName: "sesCubugu"
                anchors.verticalCenter: parent.verticalCenter
                width: 120
                from: 0
                to: 100
                focusPolicy: Qt.NoFocus
                value: Math.max(0, Math.min(100, kok.d.ses))
                onMoved: kok.d.sesAyarla(value)
                onPressedChanged: if (!pressed) kok.odakla()
            }
        }
        IkonDugme {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            ikon: "tamcik"
            ipucu: qsTr("Tam ekrandan çık (F)")
            onBasildi: kok.d.tamEkranDegistir()
        }
    }
    component IkonDugme: Item {
        id: dugme
        property string ikon
        property string ipucu
        signal basildi()
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        width: 36
        height: 36
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: dugmeFare.containsMouse ? Tema.saydam(Tema.metin, 0.18) : "transparent"
        }
        Image {
            anchors.centerIn: parent
            source: "ikon/" + dugme.ikon + ".svg"
            width: 24
            height: 24
            sourceSize.width: 48; sourceSize.height: 48
        }
        MouseArea {
            id: dugmeFare
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: { dugme.basildi(); kok.odakla() }
        }
        TemaIpucu {
            visible: dugmeFare.containsMouse
            text: dugme.ipucu
        }
    }

    // The programme guide panel.
    component AkisPaneli: Rectangle {
        id: ap
        objectName: "akisPaneli"
        function kaydir(adim) {
            if (!programlar.visible) return
            const enCok = Math.max(0, programlar.contentHeight - programlar.height)
            kaydirma.to = Math.max(0, Math.min(enCok, programlar.contentY - programlar.originY + adim)) + programlar.originY
            kaydirma.restart()
        }
        function konum(satir) {
            if (!programlar.visible) return
            kaydirma.stop()
            // The day chips and the panel's column would lay out only before the next frame, and the list's
            // height, which sets where its end lies, is final after them.
            gunAkisi.forceLayout()
            akisSutunu.forceLayout()
            // The new day's rows are laid out now, so that the row asked for is theirs.
            programlar.forceLayout()
            programlar.positionViewAtIndex(satir, ListView.Beginning)
            // Rows differ in height, and the list clamps to an end it estimates from the rows built so far: near
            // the end of the day it stops short of both the row and the real end. Once the rows down to the end
            // are built their places are known, so the row's own place, or the real end, is taken until the list
            // stands still.
            for (let i = 0; i < 8; ++i) {
                programlar.forceLayout()
                const oge = programlar.itemAtIndex(satir)
                if (!oge)
                    return
                const son = programlar.originY + programlar.contentHeight - programlar.height
                const hedef = Math.max(programlar.originY, Math.min(oge.y, son))
                if (Math.abs(programlar.contentY - hedef) < 0.5)
                    return
                programlar.contentY = hedef
            }
        }
        anchors.right: parent.right
        width: Math.max(360, Math.min(620, kok.width * 0.4))
        height: kok.height
        color: Tema.panelYuzeyi
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; onWheel: (o) => o.accepted = false }
        NumberAnimation { id: kaydirma; target: programlar; property: "contentY"; duration: 120; easing.type: Easing.OutCubic }
        Column {
            id: akisSutunu
            x: 16
            y: 14
            width: parent.width - 28
            height: parent.height - 26
            spacing: 0
            Item {
                width: parent.width
                height: baslikSutunu.implicitHeight
                Column {
                    id: baslikSutunu
                    width: parent.width - 40
                    Text {
                        width: parent.width
                        text: kok.d.oynayanAd
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Tema.metin
                        font.pixelSize: 19
                        font.bold: true
                    }
                    Text { text: qsTr("Yayın akışı"); color: Tema.acikSoluk; font.pixelSize: Math.round(12.5) }
                }
                IkonDugme {
                    anchors.right: parent.right
                    anchors.verticalCenter: undefined
                    ikon: "kapat"
                    ipucu: qsTr("Kapat (Esc)")
                    onBasildi: kok.d.akisAc()
                }
            }
            // The days wrap onto a second line in a narrow panel, so that every one stays readable.
            Item {
                id: gunler
                objectName: "akisGunleri"
                visible: kok.d.akisGunleri.length > 0
                width: parent.width
                height: visible ? gunAkisi.implicitHeight + 20 : 0
                Flow {
                    id: gunAkisi
                    y: 10
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: kok.d.akisGunleri
                        delegate: Rectangle {
                            id: gunCipi
                            required property var modelData
                            required property int index
                            readonly property bool secili: index === Math.min(kok.d.akisGun, kok.d.akisGunleri.length - 1)
                            objectName: "akisGunu_" + index
                            width: Math.min(gunAkisi.width, gunYazi.implicitWidth + 28)
                            height: 30
                            radius: height / 2
                            color: secili ? kok.mor : "transparent"
                            border.color: secili ? kok.mor : Tema.cizgi
                            Text {
                                id: gunYazi
                                anchors.centerIn: parent
                                width: Math.min(implicitWidth, gunCipi.width - 16)
                                elide: Text.ElideRight
                                text: gunCipi.modelData
                                color: Tema.metin
                                font.pixelSize: 13
                                font.bold: gunCipi.secili
                            }
                            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: kok.d.akisGunSec(gunCipi.index) }
                        }
                    }
                }
            }
            Item {
                width: parent.width
                height: parent.height - y - altYazi.height - 6
                T.BusyIndicator {
                    anchors.centerIn: parent
                    running: kok.d.akisYukleniyor
                    visible: running
                }
                Text {
                    anchors.centerIn: parent
                    visible: !kok.d.akisYukleniyor && kok.d.akisProgramSayisi === 0
                    text: qsTr("Bu kanal için yayın akışı bilgisi yok.")
                    color: Tema.acikSoluk
                    font.pixelSize: 14
                }
                ListView {
                    id: programlar
                    objectName: "programlar"
                    anchors.fill: parent
                    clip: true
                    visible: !kok.d.akisYukleniyor && kok.d.akisProgramSayisi > 0
                    boundsBehavior: Flickable.StopAtBounds
                    model: kok.d.akisProgramlari
                    delegate: ProgramSatiri {}
                }
            }
            Item { width: 1; height: 6 }
            Text {
                id: altYazi
                text: qsTr("← → gün   ↑ ↓ kaydır   Esc kapat")
                color: Tema.soluk
                font.pixelSize: Math.round(11.5)
            }
        }
    }
    component ProgramSatiri: Item {
        id: ps
        required property var modelData
        required property int index
        // 1: recorded, plays from the recordings; 2: on air, restarts from its start.
        readonly property int arsiv: kok.d.simdi.getTime() > 0 ? kok.d.akisArsivDurumu(index) : 0
        readonly property date simdi: kok.d.simdi
        readonly property bool yayinda: modelData.bas <= simdi && modelData.son > simdi
        readonly property bool bitti: modelData.son <= simdi
        objectName: yayinda ? "yayindakiProgram" : ""
        width: ListView.view ? ListView.view.width : 0
        height: kutu.height + 4
        opacity: bitti && arsiv === 0 ? 0.5 : 1
        MouseArea {
            anchors.fill: parent
            enabled: ps.arsiv > 0
            cursorShape: Qt.PointingHandCursor
            onClicked: { kok.d.akisProgramiOynat(ps.index); kok.odakla() }
        }
        Rectangle {
            id: kutu
            y: 2
            width: parent.width
            height: satirIcerik.implicitHeight + 16
            radius: 8
            color: ps.yayinda ? Tema.saydam(Tema.vurgu, 0.2) : "transparent"
            border.color: ps.yayinda ? kok.mor : "transparent"
            Row {
                id: satirIcerik
                x: 10
                y: 8
                width: parent.width - 20
                Text {
                    width: 104
                    text: kok.saatYaz(ps.modelData.bas) + " – " + kok.saatYaz(ps.modelData.son)
                    color: ps.yayinda ? kok.amber : Tema.acikSoluk
                    font.bold: ps.yayinda
                    font.pixelSize: 13
                }
                Column {
                    width: parent.width - 104
                    Text {
                        width: parent.width
                        text: (ps.arsiv > 0 ? "⟲ " : "") + ps.modelData.ad
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Tema.metin
                        font.pixelSize: Math.round(14.5)
                        font.weight: Font.DemiBold
                    }
                    Item { width: 1; height: 3; visible: ps.modelData.aciklama !== "" }
                    Text {
                        width: parent.width
                        visible: ps.modelData.aciklama !== ""
                        text: ps.modelData.aciklama
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        lineHeight: 1.35
                        color: Tema.acikSoluk
                        font.pixelSize: Math.round(12.5)
                    }
                    Item { width: 1; height: 6; visible: ilerlemeCubugu.visible }
                    Rectangle {
                        id: ilerlemeCubugu
                        readonly property real sure: Math.floor((ps.modelData.son - ps.modelData.bas) / 1000)
                        visible: ps.yayinda && sure >= 1
                        width: parent.width
                        height: 3
                        color: Tema.saydam(Tema.metin, 0.33)
                        Rectangle {
                            height: 3
                            color: kok.mor
                            width: parent.width * Math.max(0, Math.min(1, Math.floor((ps.simdi - ps.modelData.bas) / 1000) / Math.max(1, ilerlemeCubugu.sure)))
                        }
                    }
                }
            }
        }
    }

    // The move strip.
    component TasimaSeridi: Rectangle {
        objectName: "tasimaSeridi"
        width: seritSatiri.implicitWidth + 24
        height: seritSatiri.implicitHeight + 16
        radius: 10
        color: Tema.saydam(Tema.yuzey, 0.94)
        border.color: kok.mor
        border.width: 2
        Row {
            id: seritSatiri
            anchors.centerIn: parent
            spacing: 10
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("↕ {0}   {1} / {2}      ↑ ↓ taşı · Enter bitir")
                          .replace("{0}", kok.d.imlecAdi)
                          .replace("{1}", kok.d.kanalSira + 1).replace("{2}", kok.d.kanalSayisi)
                color: Tema.metin
                font.pixelSize: 14
            }
            SeritDugmesi { yazi: "▲"; renk: Tema.imlec; onBasildi: kok.d.tasi(-1) }
            SeritDugmesi { yazi: "▼"; renk: Tema.imlec; onBasildi: kok.d.tasi(1) }
            SeritDugmesi { yazi: "✓"; renk: Tema.koyuYesil; onBasildi: kok.d.tasiBitir() }
        }
    }
    component SeritDugmesi: Rectangle {
        id: sd
        property string yazi
        signal basildi()
        property color renk
        width: 36
        height: 32
        radius: 6
        color: renk
        Text { anchors.centerIn: parent; text: sd.yazi; color: Tema.metin; font.pixelSize: 17 }
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: { sd.basildi(); kok.odakla() } }
    }

    // The channel menu and the category menu.
    component KanalMenusu: TemaMenu {
        id: km
        onAboutToShow: kok.d.pencereAcildi()
        onClosed: kok.d.pencereKapandi()
        T.MenuItem {
            enabled: false
            height: 30
            contentItem: Text { text: kok.d.imlecAdi; textFormat: Text.PlainText; color: Tema.soluk; font.pixelSize: 13; elide: Text.ElideRight }
            background: Item {}
        }
        MenuOgesi { objectName: "menu_oynat"; metin: qsTr("▶  Oynat"); kisayol: "Enter"; onTriggered: kok.d.menuSecildi("oynat") }
        MenuOgesi {
            objectName: "menu_tasi"
            visible: kok.d.tasinabilir
            enabled: visible
            height: visible ? implicitHeight : 0
            metin: qsTr("↕  Yukarı / aşağı taşı")
            kisayol: "T"
            onTriggered: kok.d.menuSecildi("tasi")
        }
        MenuOgesi { objectName: "menu_fav"; metin: kok.d.menuFavori ? qsTr("★  Favorilerden çıkar") : qsTr("☆  Favorilere ekle"); kisayol: "F3"; onTriggered: kok.d.menuSecildi("fav") }
        MenuOgesi {
            objectName: "menu_sil"
            metin: kok.d.katId === "__fav__" ? qsTr("✕  Favorilerden çıkar")
                 : kok.d.katId === "__son__" ? qsTr("✕  Son izlenenlerden çıkar") : qsTr("✕  Kanalı sil")
            kisayol: "Del"
            onTriggered: kok.d.menuSecildi("sil")
        }
        MenuOgesi {
            objectName: "menu_sifirla"
            visible: kok.d.siraVar
            enabled: visible
            height: visible ? implicitHeight : 0
            metin: qsTr("⟲  Bu kategorinin sırasını sıfırla")
            onTriggered: kok.d.menuSecildi("sifirla")
        }
    }
    component KategoriMenusu: TemaMenu {
        onAboutToShow: kok.d.pencereAcildi()
        onClosed: kok.d.pencereKapandi()
        T.MenuItem {
            enabled: false
            height: 30
            contentItem: Text { text: kok.d.menuKategoriAdi; textFormat: Text.PlainText; color: Tema.soluk; font.pixelSize: 13; elide: Text.ElideRight }
            background: Item {}
        }
        MenuOgesi {
            objectName: "menu_gizle"
            visible: kok.d.katId !== "__fav__"
            enabled: visible
            height: visible ? implicitHeight : 0
            metin: qsTr("Kategoriyi gizle")
            onTriggered: kok.d.katMenuSecildi("gizle")
        }
        MenuOgesi {
            objectName: "menu_geri"
            visible: kok.d.silinenSayisi > 0
            enabled: visible
            height: visible ? implicitHeight : 0
            metin: qsTr("Silinen kanalları geri getir ({0})").replace("{0}", kok.d.silinenSayisi)
            onTriggered: kok.d.katMenuSecildi("geri")
        }
        MenuOgesi { objectName: "menu_duzenle"; metin: qsTr("Tüm kategorileri düzenle…"); onTriggered: kok.d.katMenuSecildi("duzenle") }
    }
    component MenuOgesi: TemaMenuOgesi {
        id: mo
        property string metin
        property string kisayol: ""
        implicitHeight: 38
        contentItem: RowLayout {
            spacing: 30
            Text {
                Layout.fillWidth: true
                text: mo.metin
                color: Tema.metin
                font: mo.font
            }
            Text {
                text: mo.kisayol
                color: Tema.soluk
                font.pixelSize: 12
            }
        }
    }

    // The search dialog when "Tümü" is hidden.
    component AramaPenceresi: T.Popup {
        id: pencere
        property string metin: ""
        readonly property var sonuclar: kok.d.aramaPenceresiSonuclari(metin)
        function ac() { metin = ""; pencereAlani.text = ""; open() }
        function bitir(sid) { close(); kok.d.aramaSonucu(sid) }
        parent: kok
        modal: true
        anchors.centerIn: parent
        width: 520
        height: 480
        padding: 16
        onAboutToShow: kok.d.pencereAcildi()
        onOpened: pencereAlani.forceActiveFocus()
        onClosed: kok.d.pencereKapandi()
        background: Rectangle { color: Tema.menu; radius: 8 }
        Column {
            anchors.fill: parent
            spacing: 10
            Rectangle {
                width: parent.width
                height: 38
                radius: 6
                color: Tema.saydam(Tema.metin, 0.12)
                Image { id: pb; x: 8; anchors.verticalCenter: parent.verticalCenter; source: "ikon/ara.svg"; width: 18; height: 18; sourceSize.width: 36; sourceSize.height: 36 }
                TextInput {
                    id: pencereAlani
                    objectName: "aramaPenceresiAlani"
                    anchors.left: pb.right
                    anchors.leftMargin: 8
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    color: Tema.metin
                    font.pixelSize: 15
                    clip: true
                    onTextEdited: pencere.metin = text
                    Keys.onReturnPressed: if (pencere.sonuclar.length > 0) pencere.bitir(pencere.sonuclar[0].sid)
                    Keys.onEnterPressed: if (pencere.sonuclar.length > 0) pencere.bitir(pencere.sonuclar[0].sid)
                    Keys.onEscapePressed: pencere.bitir("")
                    Text { visible: pencereAlani.text.length === 0; text: qsTr("Kanal ara…"); color: Tema.soluk; font: pencereAlani.font }
                }
            }
            ListView {
                width: parent.width
                height: 480 - 32 - 48
                clip: true
                model: pencere.sonuclar
                delegate: Item {
                    id: sonuc
                    required property var modelData
                    width: ListView.view.width
                    height: 40
                    Rectangle { anchors.fill: parent; radius: 4; color: sf.containsMouse ? Tema.saydam(Tema.metin, 0.1) : "transparent" }
                    Row {
                        x: 6
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10
                        KanalLogo { adres: sonuc.modelData.logo; boyut: 30 }
                        Text { anchors.verticalCenter: parent.verticalCenter; text: sonuc.modelData.ad; textFormat: Text.PlainText; color: Tema.metin; font.pixelSize: 14 }
                    }
                    MouseArea { id: sf; anchors.fill: parent; hoverEnabled: true; onClicked: pencere.bitir(sonuc.modelData.sid) }
                }
            }
        }
    }

    Component.onCompleted: {
        boyutBildir()
        akisPaneliKur()
    }
}
