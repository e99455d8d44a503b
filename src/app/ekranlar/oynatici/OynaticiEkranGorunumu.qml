import QtQuick
import QtQuick.Window
import QtQuick.Controls.Basic as T
import Corvalis
import Corvalis.Video

// The on-demand player: the picture, subtitles, the buffering ring, the message box and the two bars.
EkranGorunumu {
    id: gorunum
    objectName: "oynaticiGorunumu"
    required property OynaticiEkran d
    olcekEnAz: 0.7
    olcekEnCok: 1.6
    readonly property var p: d.oynatici

    // The screen itself takes the keyboard (a focus scope would hand it on to the control that had it last).
    function odakAl() {
        const f = gorunum.Window.activeFocusItem
        for (let x = f; x && x !== gorunum; x = x.parent) {
            if (x.parent === gorunum || x.parent === null) {
                if (x.parent === gorunum)
                    f.focus = false
                break
            }
        }
        gorunum.forceActiveFocus()
    }
    // The scene sends hover events on every drawn frame while the pointer rests; only a real move shows the bars.
    property point sonFare: Qt.point(-1, -1)
    function fareOynadi(x, y) {
        if (x === gorunum.sonFare.x && y === gorunum.sonFare.y)
            return
        gorunum.sonFare = Qt.point(x, y)
        gorunum.d.fareHareketi()
    }
    // The centre of an item in window coordinates, or (900, 600) when it cannot be told.
    function merkez(oge) {
        if (!oge || oge.width <= 0)
            return Qt.point(900, 600)
        return oge.mapToItem(null, oge.width / 2, oge.height / 2)
    }

    Connections {
        target: gorunum.denetleyici
        function onOdakIstendi() { gorunum.odakAl() }
        function onCubukGorunurChanged() {
            // A hidden bar keeps no keyboard focus.
            if (!gorunum.d.cubukGorunur && !gorunum.activeFocus)
                gorunum.odakAl()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Tema.arkaPlan
    }

    VideoYuzeyi {
        id: yuzey
        objectName: "yuzey"
        anchors.fill: parent
        player: gorunum.p
        oran: Ayar.oran
        donanim: Ayar.donanim
        altyaziBoyutu: 34 * gorunum.s
        altyaziSatir: 1.3
        altyaziYan: 40
        altyaziAlt: gorunum.d.cubukGorunur ? 130 * gorunum.s : 36 * gorunum.s
    }

    MouseArea {
        id: resim
        objectName: "resim"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: gorunum.d.cubukGorunur ? Qt.ArrowCursor : Qt.BlankCursor
        onClicked: gorunum.d.resimTiklandi()
        onDoubleClicked: gorunum.d.resimCiftTiklandi()
        onPositionChanged: (fare) => gorunum.fareOynadi(fare.x, fare.y)
    }

    HoverHandler {
        onPointChanged: gorunum.fareOynadi(point.position.x, point.position.y)
    }

    YuklemeHalkasi {
        objectName: "tamponHalkasi"
        anchors.centerIn: parent
        visible: gorunum.d.yukleniyor
    }

    // The message box: the error with "Tekrar dene", or the end of the play list with "Baştan izle".
    Rectangle {
        objectName: "mesajKutusu"
        visible: gorunum.d.hata !== "" || gorunum.d.bitti
        anchors.centerIn: parent
        radius: 12
        color: Tema.saydam(Tema.perde, 0xe6 / 255)
        width: mesajSutunu.implicitWidth + 56 * gorunum.s
        height: mesajSutunu.implicitHeight + 40 * gorunum.s

        Column {
            id: mesajSutunu
            anchors.centerIn: parent
            spacing: 14 * gorunum.s
            Text {
                objectName: "mesajMetni"
                anchors.horizontalCenter: parent.horizontalCenter
                text: gorunum.d.bitti ? qsTr("Bitti") : gorunum.d.hata
                textFormat: Text.PlainText
                color: Tema.metin
                font.pixelSize: 18 * gorunum.s
                font.bold: true
            }
            KirmiziDugme {
                objectName: "mesajDugmesi"
                anchors.horizontalCenter: parent.horizontalCenter
                yazi: gorunum.d.bitti ? qsTr("Baştan izle") : qsTr("Tekrar dene")
                yaziBoyutu: 15 * gorunum.s
                odak: false
                basinca: function () {
                    gorunum.d.mesajDugmesi()
                    gorunum.odakAl()
                }
            }
        }
    }

    // Top bar: back button, title and second line.
    Item {
        id: ustCubuk
        objectName: "ustCubuk"
        width: parent.width
        height: ustSatir.implicitHeight + 12 * gorunum.s + 34 * gorunum.s
        y: gorunum.d.cubukGorunur ? 0 : -110 * gorunum.s
        Behavior on y { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Tema.saydam(Tema.arkaPlan, 0xcc / 255) }
                GradientStop { position: 1; color: "transparent" }
            }
        }

        Row {
            id: ustSatir
            x: 14
            y: 12 * gorunum.s
            width: parent.width - 14 - 20
            spacing: 18 * gorunum.s

            GeriDugme {
                id: geriDugme
                objectName: "geriDugme"
                olcek: gorunum.s
                basinca: function () { gorunum.d.geri() }
            }
            Column {
                anchors.verticalCenter: geriDugme.verticalCenter
                width: ustSatir.width - geriDugme.width - ustSatir.spacing
                Text {
                    objectName: "baslik"
                    width: parent.width
                    text: gorunum.d.baslik
                    textFormat: Text.PlainText
                    color: Tema.metin
                    font.pixelSize: 19 * gorunum.s
                    font.bold: true
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    style: Text.Raised
                    styleColor: Tema.saydam(Tema.arkaPlan, 0x99 / 255)
                }
                Text {
                    objectName: "altBaslik"
                    visible: text !== ""
                    width: parent.width
                    text: gorunum.d.altBaslik
                    textFormat: Text.PlainText
                    color: Tema.acikSoluk
                    font.pixelSize: 13.5 * gorunum.s
                    elide: Text.ElideRight
                }
            }
        }
    }

    // Bottom bar: the seek row and the buttons.
    Item {
        id: altCubuk
        objectName: "altCubuk"
        width: parent.width
        height: altSutun.implicitHeight + 40 * gorunum.s + 10 * gorunum.s
        y: gorunum.d.cubukGorunur ? parent.height - height : parent.height - height + 140 * gorunum.s
        Behavior on y { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Tema.saydam(Tema.arkaPlan, 0xde / 255) }
            }
        }

        Column {
            id: altSutun
            x: 20
            y: 40 * gorunum.s
            width: parent.width - 40

            Row {
                id: aramaSatiri
                width: parent.width
                height: Math.max(28 * gorunum.s, solSure.implicitHeight)

                Text {
                    id: solSure
                    objectName: "solSure"
                    width: 70 * gorunum.s
                    anchors.verticalCenter: parent.verticalCenter
                    text: gorunum.d._sure(Math.round(kaydirici.value) / 1000)
                    color: Tema.metin
                    font.pixelSize: 13.5 * gorunum.s
                    font.bold: true
                }
                T.Slider {
                    id: kaydirici
                    objectName: "kaydirici"
                    width: parent.width - 140 * gorunum.s
                    height: parent.height
                    anchors.verticalCenter: parent.verticalCenter
                    from: 0
                    to: gorunum.d.sureMs > 0 ? gorunum.d.sureMs : 1
                    enabled: gorunum.d.sureMs > 0
                    focusPolicy: Qt.NoFocus
                    live: true
                    onPressedChanged: {
                        if (pressed)
                            gorunum.d.suruklemeBasladi(value)
                        else
                            gorunum.d.suruklemeBitti(value)
                    }
                    onMoved: gorunum.d.suruklemeSurdu(value)

                    background: Rectangle {
                        x: kaydirici.leftPadding
                        y: kaydirici.topPadding + kaydirici.availableHeight / 2 - height / 2
                        width: kaydirici.availableWidth
                        height: 4 * gorunum.s
                        radius: height / 2
                        color: Tema.saydam(Tema.metin, 0.25)
                        Rectangle {
                            width: kaydirici.visualPosition * parent.width
                            height: parent.height
                            radius: height / 2
                            color: Tema.vurgu
                        }
                    }
                    handle: Rectangle {
                        x: kaydirici.leftPadding + kaydirici.visualPosition * (kaydirici.availableWidth - width)
                        y: kaydirici.topPadding + kaydirici.availableHeight / 2 - height / 2
                        width: 14 * gorunum.s
                        height: width
                        radius: width / 2
                        color: kaydirici.enabled ? Tema.vurgu : Tema.saydam(Tema.metin, 0.4)
                        border.color: Tema.metin
                        border.width: kaydirici.pressed ? 2 : 0
                    }
                }
                Binding {
                    target: kaydirici
                    property: "value"
                    value: gorunum.d.surukleniyor ? gorunum.d.surukleKonum : gorunum.d.konumMs
                    when: !kaydirici.pressed
                    restoreMode: Binding.RestoreNone
                }
                Text {
                    objectName: "sagSure"
                    width: 70 * gorunum.s
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignRight
                    text: gorunum.d._sure(gorunum.d.sureMs / 1000)
                    color: Tema.acikSoluk
                    font.pixelSize: 13.5 * gorunum.s
                }
            }

            Row {
                id: dugmeSatiri
                width: parent.width
                spacing: 2 * gorunum.s

                OynaticiDugme {
                    objectName: "geri10"
                    anchors.verticalCenter: parent.verticalCenter
                    ikon: "ikon/geri10.svg"
                    olcek: gorunum.s
                    ipucu: qsTr("10 sn geri (←)")
                    eylem: function () { gorunum.d._sar(-10) }
                    onBitince: gorunum.odakAl()
                    onActiveFocusChanged: if (activeFocus) gorunum.d._cubukGoster()
                }
                OynaticiDugme {
                    objectName: "oynatDugmesi"
                    anchors.verticalCenter: parent.verticalCenter
                    ikon: gorunum.p && gorunum.p.playing ? "ikon/duraklat.svg" : "ikon/oynat.svg"
                    boy: 42
                    olcek: gorunum.s
                    ipucu: gorunum.p && gorunum.p.playing ? qsTr("Duraklat (Space)") : qsTr("Oynat (Space)")
                    eylem: function () { gorunum.d._oynatDuraklat() }
                    onBitince: gorunum.odakAl()
                    onActiveFocusChanged: if (activeFocus) gorunum.d._cubukGoster()
                }
                OynaticiDugme {
                    objectName: "ileri10"
                    anchors.verticalCenter: parent.verticalCenter
                    ikon: "ikon/ileri10.svg"
                    olcek: gorunum.s
                    ipucu: qsTr("10 sn ileri (→)")
                    eylem: function () { gorunum.d._sar(10) }
                    onBitince: gorunum.odakAl()
                    onActiveFocusChanged: if (activeFocus) gorunum.d._cubukGoster()
                }
                OynaticiDugme {
                    objectName: "sonrakiDugmesi"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: gorunum.d.parcaSayisi >= 2
                    enabled: gorunum.d.sonrakiVar
                    ikon: "ikon/sonraki.svg"
                    olcek: gorunum.s
                    ipucu: qsTr("Sonraki bölüm (N)")
                    eylem: function () { gorunum.d._sonraki() }
                    onBitince: gorunum.odakAl()
                    onActiveFocusChanged: if (activeFocus) gorunum.d._cubukGoster()
                }
                Item { width: 10 * gorunum.s; height: 1 }
                OynaticiDugme {
                    objectName: "sesDugmesi"
                    anchors.verticalCenter: parent.verticalCenter
                    ikon: gorunum.p && gorunum.p.volume <= 0 ? "ikon/sessiz.svg" : "ikon/ses.svg"
                    boy: 24
                    olcek: gorunum.s
                    ipucu: qsTr("Sessiz (M)")
                    eylem: function () { gorunum.d._sessiz() }
                    onBitince: gorunum.odakAl()
                    onActiveFocusChanged: if (activeFocus) gorunum.d._cubukGoster()
                }
                T.Slider {
                    id: sesKaydirici
                    objectName: "sesKaydirici"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 110 * gorunum.s
                    height: 28 * gorunum.s
                    from: 0
                    to: 100
                    focusPolicy: Qt.NoFocus
                    onMoved: gorunum.d.sesAyarla(value)
                    onPressedChanged: if (!pressed) gorunum.odakAl()
                    background: Rectangle {
                        x: sesKaydirici.leftPadding
                        y: sesKaydirici.topPadding + sesKaydirici.availableHeight / 2 - height / 2
                        width: sesKaydirici.availableWidth
                        height: 3
                        radius: 1.5
                        color: Tema.saydam(Tema.metin, 0.3)
                        Rectangle {
                            width: sesKaydirici.visualPosition * parent.width
                            height: parent.height
                            radius: 1.5
                            color: Tema.metin
                        }
                    }
                    handle: Rectangle {
                        x: sesKaydirici.leftPadding + sesKaydirici.visualPosition * (sesKaydirici.availableWidth - width)
                        y: sesKaydirici.topPadding + sesKaydirici.availableHeight / 2 - height / 2
                        width: 12 * gorunum.s
                        height: width
                        radius: width / 2
                        color: Tema.metin
                    }
                }
                Binding {
                    target: sesKaydirici
                    property: "value"
                    value: gorunum.p ? gorunum.p.volume : 0
                    when: !sesKaydirici.pressed
                    restoreMode: Binding.RestoreNone
                }

                Item {
                    id: bosluk
                    height: 1
                    width: Math.max(0, dugmeSatiri.width - x - hizDugmesi.width - izDugmesi.width
                                    - tamDugmesi.width - 3 * dugmeSatiri.spacing)
                }

                // The speed button: its label is the speed; lit in the heading colour when not normal.
                Rectangle {
                    id: hizDugmesi
                    objectName: "hizDugmesi"
                    anchors.verticalCenter: parent.verticalCenter
                    readonly property bool normal: gorunum.d.hiz === 1.0
                    width: Math.max(52 * gorunum.s, hizMetni.implicitWidth + 20 * gorunum.s)
                    height: 34 * gorunum.s
                    radius: 6
                    color: normal ? (hizFare.containsMouse ? Tema.saydam(Tema.metin, 0.14) : "transparent") : Tema.baslik
                    border.width: activeFocus ? 2 : 0
                    border.color: Tema.metin
                    activeFocusOnTab: true
                    onActiveFocusChanged: if (activeFocus) gorunum.d._cubukGoster()
                    Accessible.role: Accessible.Button
                    Accessible.name: hizMetni.text

                    function ac() {
                        gorunum.odakAl()
                        hizMenusu.ogeler = gorunum.d._hizMenu()
                        const m = gorunum.merkez(hizDugmesi)
                        // Opened once the new entries are laid out, so that it does not move under the pointer.
                        Qt.callLater(() => hizMenusu.popup(m.x - hizMenusu.width / 2, Math.max(0, m.y - 330)))
                    }

                    Text {
                        id: hizMetni
                        anchors.centerIn: parent
                        text: gorunum.d.hizAdi
                        color: hizDugmesi.normal ? Tema.metin : Tema.perde
                        font.pixelSize: 15 * gorunum.s
                        font.bold: true
                    }
                    MouseArea {
                        id: hizFare
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: hizDugmesi.ac()
                    }
                    Keys.onPressed: (olay) => {
                        if (olay.key === Qt.Key_Return || olay.key === Qt.Key_Enter || olay.key === Qt.Key_Space) {
                            olay.accepted = true
                            if (!olay.isAutoRepeat)
                                hizDugmesi.ac()
                        }
                    }
                    TemaIpucu {
                        visible: hizFare.containsMouse && !hizMenusu.visible
                        text: qsTr("Oynatma hızı (, ve . tuşları, 0 = normal)")
                    }
                }
                OynaticiDugme {
                    id: izDugmesi
                    objectName: "izDugmesi"
                    anchors.verticalCenter: parent.verticalCenter
                    ikon: "ikon/altyazi.svg"
                    olcek: gorunum.s
                    ipucu: izMenusu.visible ? "" : qsTr("Ses ve altyazı")
                    eylem: function () {
                        // The menu gives the keyboard back to whatever had it before: the screen.
                        gorunum.odakAl()
                        izMenusu.ogeler = gorunum.d._izMenu()
                        const m = gorunum.merkez(izDugmesi)
                        Qt.callLater(() => izMenusu.popup(m.x - 120, m.y - 40))
                    }
                    onActiveFocusChanged: if (activeFocus) gorunum.d._cubukGoster()
                }
                OynaticiDugme {
                    id: tamDugmesi
                    objectName: "tamDugmesi"
                    anchors.verticalCenter: parent.verticalCenter
                    ikon: Pencere.tam ? "ikon/tamekrancik.svg" : "ikon/tamekran.svg"
                    olcek: gorunum.s
                    ipucu: qsTr("Tam ekran (F)")
                    eylem: function () { gorunum.d._tamEkran() }
                    onBitince: gorunum.odakAl()
                    onActiveFocusChanged: if (activeFocus) gorunum.d._cubukGoster()
                }
            }
        }
    }

    OynaticiMenu {
        id: hizMenusu
        objectName: "hizMenusu"
        ogeBoyu: 36
        onSecildi: (oge) => gorunum.d._hizAyarla(oge.deger)
        onClosed: gorunum.odakAl()
    }

    OynaticiMenu {
        id: izMenusu
        objectName: "izMenusu"
        ogeBoyu: 48
        onSecildi: (oge) => gorunum.d.izSec(oge.iz, oge.id)
        onClosed: gorunum.odakAl()
    }
}
