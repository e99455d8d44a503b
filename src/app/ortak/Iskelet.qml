pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Corvalis

// The page frame of a movie or a series: backdrop, poster card, name, rating and facts, the action buttons
// (or the loading ring, or an error with its retry), plot, director and cast, an optional lower area and the
// back button. It keeps nothing: the owning view gives every input anew.
FocusScope {
    id: iskelet

    property var afis
    // The details; null or undefined while absent.
    property var bilgi
    // The action buttons in order, as maps {"metin", "birincil"}.
    property var dugmeler: []
    // There is a lower area (season tabs and episodes; none for movies). The owning view puts its content
    // into altAlani.
    property bool alt: false
    property bool yukleniyor: false
    property string hata: ""
    property bool tekrarVar: false

    signal dugmeBasildi(int sira)
    signal tekrarIstendi()

    readonly property real s: Tema.olcek(width, 0.7, 1.6)
    readonly property bool bilgiVar: !!bilgi
    readonly property string fonAdresi: bilgiVar && metin(bilgi.fon) !== "" ? metin(bilgi.fon) : metin(afis ? afis.resim : "")
    readonly property string puan: bilgiVar && metin(bilgi.puan) !== "" ? metin(bilgi.puan) : metin(afis ? afis.puan : "")
    readonly property string olgular: bilgiVar ? [metin(bilgi.yil), metin(bilgi.sure), metin(bilgi.turler)].filter(x => x !== "").join("  ·  ") : ""
    // The place of the lower area under the top row.
    readonly property Item altAlani: altYeri

    function metin(deger) {
        return deger === undefined || deger === null ? "" : String(deger)
    }
    // Provider text inside a styled label: never markup.
    function kacis(deger) {
        return String(deger).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                            .replace(/"/g, "&quot;").replace(/\n/g, "<br>")
    }
    function etiket(ad, deger) {
        return "<b><font color=\"" + Tema.baslik + "\">" + kacis(ad + ": ") + "</font></b>" + kacis(Dil.yalit(deger))
    }
    // Gives the keyboard to the first action button (or to the retry button); false when there is none.
    function dugmeyeOdaklan() {
        if (dugmeSatiri.visible && dugmeTekrari.odakla(0))
            return true
        if (tekrarDugmesi.visible) {
            tekrarDugmesi.forceActiveFocus()
            return true
        }
        return false
    }
    function altaOdaklan() {
        const oge = alt && altYeri.children.length > 0 ? altYeri.children[0] : null
        if (!oge)
            return false
        oge.forceActiveFocus()
        return true
    }

    focus: true

    ArkaPlan { anchors.fill: parent }

    Image {
        objectName: "fon"
        anchors.fill: parent
        visible: iskelet.fonAdresi.startsWith("http") && status === Image.Ready
        source: iskelet.fonAdresi.startsWith("http") ? Resimler.kaynak(iskelet.fonAdresi) : ""
        sourceSize.width: 1280
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: false
        opacity: 0.35
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Tema.saydam(Tema.arkaPlan, 0.95) }
            GradientStop { position: 0.55; color: Tema.saydam(Tema.arkaPlan, 0.7) }
            GradientStop { position: 1.0; color: Tema.saydam(Tema.arkaPlan, 0.4) }
        }
    }

    Item {
        id: icerik
        anchors.fill: parent
        anchors.leftMargin: iskelet.width * 0.05
        anchors.rightMargin: iskelet.width * 0.05
        anchors.topMargin: 70 * iskelet.s
        anchors.bottomMargin: 20 * iskelet.s

        Item {
            id: ustSatir
            width: parent.width
            height: Math.max(afisKutusu.height, bilgiler.implicitHeight)

            Item {
                id: afisKutusu
                width: iskelet.alt ? iskelet.height * 0.24 : iskelet.width * 0.19
                height: width * 1.5

                AfisKarti {
                    objectName: "afisKarti"
                    anchors.fill: parent
                    afis: iskelet.afis
                    olcek: iskelet.s
                    activeFocusOnTab: false
                }
            }

            Column {
                id: bilgiler
                objectName: "bilgiler"
                anchors.left: afisKutusu.right
                anchors.leftMargin: 30 * iskelet.s
                anchors.right: parent.right

                Text {
                    objectName: "ad"
                    width: parent.width
                    text: Dil.yalit(iskelet.metin(iskelet.afis ? iskelet.afis.ad : ""))
                    textFormat: Text.PlainText
                    color: Tema.metin
                    font.pixelSize: 30 * iskelet.s
                    font.bold: true
                    lineHeight: 1.15
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Item { width: 1; height: 8 * iskelet.s }
                Row {
                    width: parent.width
                    Text {
                        id: yildiz
                        objectName: "yildiz"
                        visible: iskelet.puan !== ""
                        text: "★"
                        color: Tema.yildiz
                        font.pixelSize: 20 * iskelet.s
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Item { visible: yildiz.visible; width: 3 * iskelet.s; height: 1 }
                    Text {
                        id: puanYazisi
                        objectName: "puan"
                        visible: yildiz.visible
                        text: iskelet.puan
                        textFormat: Text.PlainText
                        color: Tema.metin
                        font.pixelSize: 15 * iskelet.s
                        font.bold: true
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Item { id: puanBoslugu; visible: yildiz.visible; width: 14 * iskelet.s; height: 1 }
                    Text {
                        objectName: "olgular"
                        width: parent.width - (yildiz.visible ? yildiz.width + 3 * iskelet.s + puanYazisi.width + puanBoslugu.width : 0)
                        text: Dil.yalit(iskelet.olgular)
                        textFormat: Text.PlainText
                        color: Tema.saydam(Tema.metin, 0.75)
                        font.pixelSize: 15 * iskelet.s
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                Item { width: 1; height: 18 * iskelet.s }

                // Action area: loading ring, buttons, or the error with its retry.
                Item {
                    objectName: "yukleniyor"
                    visible: iskelet.yukleniyor
                    width: 28 + 16 * iskelet.s
                    height: width
                    BusyIndicator {
                        anchors.centerIn: parent
                        width: 28
                        height: 28
                        running: parent.visible
                        palette.dark: Tema.vurgu
                    }
                }
                Flow {
                    id: dugmeSatiri
                    objectName: "dugmeler"
                    visible: !iskelet.yukleniyor && iskelet.hata === ""
                    width: parent.width
                    spacing: 12 * iskelet.s
                    Repeater {
                        id: dugmeTekrari
                        // Rebuilt only when the number of buttons changes: the primary button takes the
                        // keyboard when it first shows, not at every redraw.
                        model: dugmeSatiri.visible ? iskelet.dugmeler.length : 0
                        delegate: Item {
                            id: dugmeYeri
                            required property int index
                            readonly property var tanim: iskelet.dugmeler[index] || ({})
                            readonly property bool birincilMi: !!tanim.birincil
                            readonly property Item dugme: birincilMi ? kirmizi : ikinci
                            width: dugme.implicitWidth
                            height: dugme.implicitHeight
                            Keys.onLeftPressed: (olay) => { olay.accepted = dugmeTekrari.odakla(index - 1) }
                            Keys.onRightPressed: (olay) => { olay.accepted = dugmeTekrari.odakla(index + 1) }
                            Keys.onDownPressed: (olay) => { olay.accepted = iskelet.altaOdaklan() }
                            KirmiziDugme {
                                id: kirmizi
                                objectName: dugmeYeri.birincilMi ? "dugme" + dugmeYeri.index : ""
                                visible: dugmeYeri.birincilMi
                                anchors.fill: parent
                                yazi: iskelet.metin(dugmeYeri.tanim.metin)
                                yaziBoyutu: 17
                                odak: dugmeYeri.birincilMi
                                basinca: function() { iskelet.dugmeBasildi(dugmeYeri.index) }
                            }
                            IkinciDugme {
                                id: ikinci
                                objectName: dugmeYeri.birincilMi ? "" : "dugme" + dugmeYeri.index
                                visible: !dugmeYeri.birincilMi
                                anchors.fill: parent
                                metin: iskelet.metin(dugmeYeri.tanim.metin)
                                basinca: function() { iskelet.dugmeBasildi(dugmeYeri.index) }
                            }
                        }
                        function odakla(i) {
                            const hedef = i >= 0 && i < count ? itemAt(i) : null
                            if (!hedef)
                                return false
                            hedef.dugme.forceActiveFocus()
                            return true
                        }
                    }
                }
                Row {
                    objectName: "hataSatiri"
                    visible: !iskelet.yukleniyor && iskelet.hata !== ""
                    spacing: 12 * iskelet.s
                    Text {
                        objectName: "hata"
                        text: iskelet.hata
                        textFormat: Text.PlainText
                        color: Tema.hata
                        font.pixelSize: 14 * iskelet.s
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    KirmiziDugme {
                        id: tekrarDugmesi
                        objectName: "tekrarDugmesi"
                        visible: iskelet.tekrarVar
                        yazi: qsTr("Tekrar dene")
                        yaziBoyutu: 14 * iskelet.s
                        basinca: function() { iskelet.tekrarIstendi() }
                        Keys.onDownPressed: (olay) => { olay.accepted = iskelet.altaOdaklan() }
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                Item { width: 1; height: 18 * iskelet.s }
                Text {
                    objectName: "ozet"
                    visible: text !== ""
                    width: Math.min(parent.width, 760 * iskelet.s)
                    text: iskelet.bilgiVar ? Dil.yalit(iskelet.metin(iskelet.bilgi.ozet)) : ""
                    textFormat: Text.PlainText
                    color: Tema.saydam(Tema.metin, 0.92)
                    font.pixelSize: 15 * iskelet.s
                    lineHeight: 1.45
                    wrapMode: Text.Wrap
                    maximumLineCount: iskelet.alt ? 8 : 16
                    elide: Text.ElideRight
                }
                Repeater {
                    model: [
                        { ad: qsTr("Yönetmen"), deger: iskelet.bilgiVar ? iskelet.metin(iskelet.bilgi.yonetmen) : "" },
                        { ad: qsTr("Oyuncular"), deger: iskelet.bilgiVar ? iskelet.metin(iskelet.bilgi.oyuncular) : "" }
                    ]
                    delegate: Item {
                        id: etiketSatiri
                        required property var modelData
                        required property int index
                        visible: modelData.deger !== ""
                        width: bilgiler.width
                        height: visible ? etiketYazisi.implicitHeight + 6 * iskelet.s : 0
                        Text {
                            id: etiketYazisi
                            objectName: etiketSatiri.index === 0 ? "yonetmen" : "oyuncular"
                            y: 6 * iskelet.s
                            width: parent.width
                            text: iskelet.etiket(etiketSatiri.modelData.ad, etiketSatiri.modelData.deger)
                            textFormat: Text.StyledText
                            color: Tema.saydam(Tema.metin, 0.75)
                            font.pixelSize: 14 * iskelet.s
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }

        Item {
            id: altYeri
            objectName: "alt"
            visible: iskelet.alt
            anchors.top: ustSatir.bottom
            anchors.topMargin: 18 * iskelet.s
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
        }
    }

    GeriDugme {
        objectName: "geriDugmesi"
        x: 18 * iskelet.s
        y: 16 * iskelet.s
        olcek: iskelet.s
    }
}
