pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as T
import QtQuick.Shapes
import Corvalis

// The radio screen: categories and stations on the left, the now-playing panel on the right.
EkranGorunumu {
    id: sayfa
    required property RadyoEkran d
    // The radio keeps its own, narrower scale range.
    olcekEnAz: 0.7
    olcekEnCok: 1.6

    function odakGeri() { sayfa.forceActiveFocus() }

    // Brings a column's selected row into view: up to its top, or down to its bottom, without animation.
    function gorunurYap(liste, sira) {
        if (!liste.visible || sira < 0)
            return
        const ust = sira * 50
        const bas = liste.contentY - liste.originY
        let hedef = bas
        if (ust < bas)
            hedef = ust
        else if (ust + 50 > bas + liste.height)
            hedef = Math.max(0, Math.min(ust + 50 - liste.height, liste.contentHeight - liste.height))
        liste.contentY = hedef + liste.originY
    }
    function kaydirHepsi() {
        gorunurYap(katListesi, sayfa.d.katSira)
        gorunurYap(istListesi, sayfa.d.istSira)
    }
    Connections {
        target: sayfa.denetleyici
        function onKaydir() {
            const sonra = Qt.callLater
            sonra(sayfa.kaydirHepsi)
        }
    }

    ArkaPlan { anchors.fill: parent }

    Item {
        id: alan
        x: sayfa.width * 0.03
        y: 14 * sayfa.s
        width: sayfa.width * 0.94
        height: sayfa.height - y - sayfa.height * 0.05

        // Header.
        Item {
            id: baslik
            width: parent.width
            height: Math.max(geriDugmesi.height, basligin.height)
            Row {
                id: basligin
                anchors.verticalCenter: parent.verticalCenter
                GeriDugme {
                    id: geriDugmesi
                    objectName: "geriDugmesi"
                    olcek: sayfa.s
                    anchors.verticalCenter: parent.verticalCenter
                }
                Item { width: 14 * sayfa.s; height: 1 }
                Ikon {
                    anchors.verticalCenter: parent.verticalCenter
                    boyut: 24 * sayfa.s
                    yol: "M4 8h16a1 1 0 0 1 1 1v10a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1V9a1 1 0 0 1 1-1Z"
                    cizgi: "M6 7.5L17 3"
                    delik: "M15.5 11a2.5 2.5 0 1 0 0.01 0Z M5.5 11h5v1.6h-5Z M5.5 14h5v1.6h-5Z"
                }
                Item { width: 8 * sayfa.s; height: 1 }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Radyo")
                    color: Tema.metin
                    font.pixelSize: 22 * sayfa.s
                    font.bold: true
                }
            }
            Text {
                objectName: "istasyonSayisi"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: Dil.doldur(qsTr("{0} istasyon"), [sayfa.d.toplam])
                color: Tema.soluk
                font.pixelSize: 13 * sayfa.s
            }
        }

        Item {
            id: govde
            y: baslik.height + 12 * sayfa.s
            width: parent.width
            height: parent.height - y

            Text {
                objectName: "radyoYok"
                visible: sayfa.d.toplam === 0
                anchors.centerIn: parent
                text: qsTr("Bu hesapta radyo istasyonu yok")
                color: Tema.metin
                font.pixelSize: 17 * sayfa.s
            }

            Row {
                visible: sayfa.d.toplam > 0
                anchors.fill: parent

                Sutun {
                    id: katSutunu
                    width: sayfa.width * 0.2
                    odakta: sayfa.d.katOdakta
                    ListView {
                        id: katListesi
                        objectName: "kategoriListesi"
                        anchors.fill: parent
                        anchors.margins: 1
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        model: sayfa.d.kategoriler
                        delegate: Satir {
                            id: katSatiri
                            required property int index
                            required property string ad
                            width: katListesi.width
                            secili: index === sayfa.d.katSira
                            odakta: secili && sayfa.d.katOdakta
                            basinca: function() { sayfa.d.katTikla(katSatiri.index) }
                            Text {
                                width: parent.width
                                anchors.verticalCenter: parent.verticalCenter
                                text: Dil.yalit(katSatiri.ad)
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: Tema.metin
                                font.pixelSize: 15 * sayfa.s
                            }
                        }
                    }
                }
                Item { width: 6; height: 1 }
                Item {
                    width: sayfa.width * 0.3
                    height: parent.height
                    Sutun {
                        anchors.fill: parent
                        visible: istListesi.count > 0
                        odakta: !sayfa.d.katOdakta
                        ListView {
                            id: istListesi
                            objectName: "istasyonListesi"
                            anchors.fill: parent
                            anchors.margins: 1
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            model: sayfa.d.istasyonlar
                            delegate: Satir {
                                id: istSatiri
                                required property int index
                                required property string sid
                                required property string ad
                                required property string logo
                                readonly property bool calan: sid === sayfa.d.calanSid
                                width: istListesi.width
                                secili: index === sayfa.d.istSira
                                odakta: secili && !sayfa.d.katOdakta
                                basinca: function() { sayfa.d.istTikla(istSatiri.index) }
                                Row {
                                    width: parent.width
                                    height: parent.height
                                    spacing: 10 * sayfa.s
                                    KanalLogo {
                                        anchors.verticalCenter: parent.verticalCenter
                                        adres: istSatiri.logo
                                        boyut: 34 * sayfa.s
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: parent.width - 34 * sayfa.s - parent.spacing
                                               - (istSatiri.calan ? 18 * sayfa.s + parent.spacing : 0)
                                        text: Dil.yalit(istSatiri.ad)
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        color: Tema.metin
                                        font.pixelSize: 15 * sayfa.s
                                        font.bold: istSatiri.calan
                                    }
                                    Ikon {
                                        objectName: "calanIsareti"
                                        visible: istSatiri.calan
                                        anchors.verticalCenter: parent.verticalCenter
                                        boyut: 18 * sayfa.s
                                        renk: Tema.vurgu
                                        yol: sayfa.d.oynuyor ? "M4 10h3v10H4Z M10.5 4h3v16h-3Z M17 13h3v7h-3Z"
                                                             : "M6 5h4v14H6Z M14 5h4v14h-4Z"
                                    }
                                }
                            }
                        }
                    }
                    Text {
                        objectName: "kategoriBos"
                        visible: istListesi.count === 0
                        anchors.centerIn: parent
                        text: qsTr("Bu kategoride istasyon yok")
                        color: Tema.soluk
                        font.pixelSize: 14 * sayfa.s
                    }
                }
                Item { width: 10; height: 1 }

                // Now playing.
                Rectangle {
                    id: calanKutu
                    width: parent.width - sayfa.width * 0.5 - 16
                    height: parent.height
                    color: Tema.saydam(Tema.arkaPlan, 0xbf / 255)
                    clip: true

                    Column {
                        id: calanIci
                        anchors.centerIn: parent
                        width: parent.width - 48 * sayfa.s
                        spacing: 0

                        KanalLogo {
                            anchors.horizontalCenter: parent.horizontalCenter
                            adres: sayfa.d.calanLogo
                            boyut: 170 * sayfa.s
                        }
                        Item { width: 1; height: 18 * sayfa.s }
                        Text {
                            objectName: "calanAdi"
                            width: parent.width
                            text: sayfa.d.calanVar ? Dil.yalit(sayfa.d.calanAd) : qsTr("Bir istasyon seçin")
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: Tema.metin
                            font.pixelSize: 22 * sayfa.s
                            font.bold: true
                        }
                        Item { width: 1; height: 6 * sayfa.s }
                        Item {
                            width: parent.width
                            height: 22 * sayfa.s
                            Text {
                                objectName: "durumSatiri"
                                anchors.centerIn: parent
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                visible: !sayfa.d.tamponda
                                text: sayfa.d.hata !== "" ? sayfa.d.hata : sayfa.d.durum
                                color: sayfa.d.hata !== "" ? Tema.baslik : Tema.soluk
                                font.pixelSize: 14 * sayfa.s
                            }
                            T.BusyIndicator {
                                objectName: "tamponGostergesi"
                                anchors.centerIn: parent
                                visible: sayfa.d.tamponda
                                running: visible
                                width: 18 * sayfa.s
                                height: 18 * sayfa.s
                                padding: 0
                            }
                        }
                        Item { width: 1; height: 18 * sayfa.s }
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 12 * sayfa.s
                            Dugme {
                                objectName: "oncekiDugmesi"
                                anchors.verticalCenter: parent.verticalCenter
                                boyut: 32 * sayfa.s
                                ipucu: qsTr("Önceki (PgUp)")
                                yol: "M6 6h2v12H6Z M9.5 12L18 6v12Z"
                                eylem: function() { sayfa.d.komsu(-1) }
                            }
                            Dugme {
                                objectName: "oynatDugmesi"
                                anchors.verticalCenter: parent.verticalCenter
                                boyut: 58 * sayfa.s
                                renk: Tema.vurgu
                                ipucu: qsTr("Oynat / Duraklat (Space)")
                                yol: sayfa.d.oynuyor ? "M6 5h4v14H6Z M14 5h4v14h-4Z" : "M8 5L19 12L8 19Z"
                                eylem: function() { sayfa.d.duraklat() }
                            }
                            Dugme {
                                objectName: "sonrakiDugmesi"
                                anchors.verticalCenter: parent.verticalCenter
                                boyut: 32 * sayfa.s
                                ipucu: qsTr("Sonraki (PgDn)")
                                yol: "M6 6L14.5 12L6 18Z M16 6h2v12h-2Z"
                                eylem: function() { sayfa.d.komsu(1) }
                            }
                        }
                        Item { width: 1; height: 14 * sayfa.s }
                        Row {
                            id: sesSatiri
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(300 * sayfa.s, calanIci.width)
                            height: 34 * sayfa.s
                            readonly property bool kapali: sayfa.d.sessiz || sayfa.d.ses === 0
                            Dugme {
                                objectName: "sessizDugmesi"
                                anchors.verticalCenter: parent.verticalCenter
                                boyut: 26 * sayfa.s
                                ipucu: qsTr("Sessiz (M)")
                                yol: "M3 9h4l5-5v16l-5-5H3Z"
                                cizgi: sesSatiri.kapali ? "M15 9l6 6M21 9l-6 6"
                                                        : "M15 8.5a5 5 0 0 1 0 7M17.5 5.5a9 9 0 0 1 0 13"
                                eylem: function() { sayfa.d.sessizDegis() }
                            }
                            T.Slider {
                                id: sesCubugu
                                objectName: "sesCubugu"
                                anchors.verticalCenter: parent.verticalCenter
                                width: sesSatiri.width - 26 * sayfa.s - 34 * sayfa.s
                                from: 0
                                to: 100
                                value: sayfa.d.ses
                                focusPolicy: Qt.NoFocus
                                onMoved: sayfa.d.sesKaydir(value)
                                onPressedChanged: {
                                    if (!pressed) {
                                        sayfa.d.sesBirak()
                                        sayfa.odakGeri()
                                    }
                                }
                            }
                            Item {
                                width: 34 * sayfa.s
                                height: parent.height
                                Text {
                                    objectName: "sesDegeri"
                                    anchors.centerIn: parent
                                    text: Math.round(sayfa.d.ses)
                                    color: Tema.metin
                                    font.pixelSize: 13 * sayfa.s
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // A column panel: dark, framed while it has the keyboard.
    component Sutun: Rectangle {
        property bool odakta: false
        height: parent ? parent.height : 0
        color: Tema.saydam(Tema.arkaPlan, 0xbf / 255)
        border.width: 1
        border.color: odakta ? Tema.saydam(Tema.metin, 0x66 / 255) : "transparent"
    }

    // A list row: filled with the selection gradient when selected, faintly lit under the pointer.
    component Satir: Item {
        id: satir
        property bool secili: false
        property bool odakta: false
        property var basinca
        default property alias icerik: ic.data
        height: 50
        Rectangle {
            anchors.fill: parent
            visible: satir.secili
            opacity: satir.odakta ? 1 : 0x66 / 255
            gradient: SecimGradyani {}
        }
        Rectangle {
            anchors.fill: parent
            visible: !satir.secili && fare.containsMouse
            color: Tema.saydam(Tema.metin, 0x22 / 255)
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Tema.saydam(Tema.metin, 0x14 / 255)
        }
        Item {
            id: ic
            x: 12
            width: parent.width - 24
            height: parent.height
        }
        MouseArea {
            id: fare
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                const f = satir.basinca
                if (f)
                    f()
                sayfa.odakGeri()
            }
        }
    }

    // An icon drawn from a 24 × 24 path: `yol` filled, `cizgi` stroked, `delik` filled in black.
    component Ikon: Item {
        id: ikon
        property real boyut: 24
        property color renk: Tema.metin
        property string yol: ""
        property string cizgi: ""
        property string delik: ""
        width: boyut
        height: boyut
        Shape {
            width: 24
            height: 24
            scale: ikon.boyut / 24
            transformOrigin: Item.TopLeft
            layer.enabled: true
            layer.samples: 4
            layer.smooth: true
            ShapePath {
                fillColor: ikon.renk
                strokeColor: "transparent"
                PathSvg { path: ikon.yol }
            }
            ShapePath {
                fillColor: "transparent"
                strokeColor: ikon.cizgi !== "" ? ikon.renk : "transparent"
                strokeWidth: 2
                capStyle: ShapePath.RoundCap
                PathSvg { path: ikon.cizgi !== "" ? ikon.cizgi : "M0 0" }
            }
            ShapePath {
                fillColor: ikon.delik !== "" ? Tema.arkaPlan : "transparent"
                strokeColor: "transparent"
                PathSvg { path: ikon.delik !== "" ? ikon.delik : "M0 0" }
            }
        }
    }

    // A transport button: an icon lit under the pointer, with a tooltip; gives the keyboard back afterwards.
    component Dugme: Item {
        id: dugme
        property real boyut: 32
        property color renk: Tema.metin
        property string yol: ""
        property string cizgi: ""
        property string ipucu: ""
        property var eylem
        width: boyut
        height: boyut
        opacity: dugmeFare.pressed ? 0.7 : 1
        Ikon {
            anchors.centerIn: parent
            boyut: dugme.boyut
            renk: dugmeFare.containsMouse ? Qt.lighter(dugme.renk, 1.25) : dugme.renk
            yol: dugme.yol
            cizgi: dugme.cizgi
        }
        MouseArea {
            id: dugmeFare
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                const f = dugme.eylem
                if (f)
                    f()
                sayfa.odakGeri()
            }
        }
        TemaIpucu {
            visible: dugmeFare.containsMouse
            text: dugme.ipucu
        }
    }
}
