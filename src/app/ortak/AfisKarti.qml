pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Corvalis

// The poster card: picture (or placeholder), title band, rating and badge, watch progress. Lit under the
// pointer or with the keyboard focus; taking the focus scrolls it to the middle of its scrolling area.
Item {
    id: kart

    property var afis
    property var basinca: null
    property real olcek: 1
    property real ilerleme: 0
    property string etiket: ""

    readonly property bool isik: fare.containsMouse || activeFocus
    readonly property string resimAdresi: afis && afis.resim ? String(afis.resim) : ""
    readonly property string puan: afis && afis.puan !== undefined && afis.puan !== null ? String(afis.puan) : ""
    readonly property bool yedekGosteriliyor: !Resimler.yuklenebilir(resimAdresi) || resim.status === Image.Error
    readonly property real yaricap: 10 * olcek

    function calistir() {
        const eylem = basinca
        if (typeof eylem === "function")
            eylem()
    }

    // Centres the card in the nearest scrolling area that holds it.
    function ortala() {
        let alan = null
        for (let p = kart.parent; p; p = p.parent) {
            if (p instanceof Flickable) {
                alan = p
                break
            }
        }
        if (!alan)
            return
        const merkez = kart.mapToItem(alan.contentItem, kart.width / 2, kart.height / 2)
        if (alan.contentHeight > alan.height) {
            const enAz = alan.originY - alan.topMargin
            const enCok = alan.originY + alan.contentHeight + alan.bottomMargin - alan.height
            kaydirY.target = alan
            kaydirY.to = Math.max(enAz, Math.min(enCok, merkez.y - alan.height / 2))
            kaydirY.restart()
        }
        if (alan.contentWidth > alan.width) {
            const enAz = alan.originX - alan.leftMargin
            const enCok = alan.originX + alan.contentWidth + alan.rightMargin - alan.width
            kaydirX.target = alan
            kaydirX.to = Math.max(enAz, Math.min(enCok, merkez.x - alan.width / 2))
            kaydirX.restart()
        }
    }

    activeFocusOnTab: true
    scale: isik ? 1.05 : 1.0
    z: isik ? 1 : 0
    onActiveFocusChanged: if (activeFocus) ortala()

    Behavior on scale {
        NumberAnimation { duration: Tema.kartGecisi; easing.type: Easing.OutCubic }
    }

    Accessible.role: Accessible.Button
    Accessible.name: baslik.text
    Accessible.onPressAction: calistir()

    NumberAnimation { id: kaydirY; property: "contentY"; duration: 120; easing.type: Easing.OutCubic }
    NumberAnimation { id: kaydirX; property: "contentX"; duration: 120; easing.type: Easing.OutCubic }

    // The shadow of a lit card.
    Item {
        anchors.fill: parent
        opacity: kart.isik ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Tema.kartGecisi } }
        Repeater {
            model: 4
            Rectangle {
                required property int index
                readonly property real yayilma: (index + 1) * 3 * kart.olcek
                x: -yayilma
                y: -yayilma + 4 * kart.olcek
                width: kart.width + 2 * yayilma
                height: kart.height + 2 * yayilma
                radius: kart.yaricap + yayilma
                color: Tema.saydam(Tema.arkaPlan, 0.16)
            }
        }
    }

    Rectangle {
        id: maske
        anchors.fill: parent
        radius: kart.yaricap
        visible: false
    }

    Item {
        id: govde
        anchors.fill: parent
        layer.enabled: true
        layer.effect: OpacityMask { maskSource: maske }

        Rectangle {
            anchors.fill: parent
            color: Tema.yuzey
        }

        AfisYedek {
            objectName: "afisYedek"
            anchors.fill: parent
            olcek: kart.olcek
            visible: kart.yedekGosteriliyor
        }

        Image {
            id: resim
            objectName: "afisResmi"
            anchors.fill: parent
            source: Resimler.kaynak(kart.resimAdresi)
            sourceSize.width: 300
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            cache: false
            smooth: true
            visible: !kart.yedekGosteriliyor
        }

        Rectangle {
            objectName: "baslikBandi"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: baslik.implicitHeight + baslik.anchors.bottomMargin + 26 * kart.olcek
            gradient: Gradient {
                GradientStop { position: 0.0; color: "transparent" }
                GradientStop { position: 0.55; color: Tema.saydam(Tema.arkaPlan, 0.65) }
                GradientStop { position: 1.0; color: Tema.saydam(Tema.arkaPlan, 0.92) }
            }
        }

        Text {
            id: baslik
            objectName: "baslik"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 8 * kart.olcek
            anchors.rightMargin: 8 * kart.olcek
            anchors.bottomMargin: (kart.ilerleme > 0 ? 12 : 8) * kart.olcek
            text: kart.afis && kart.afis.ad ? Dil.yalit(String(kart.afis.ad)) : ""
            textFormat: Text.PlainText
            color: Tema.metin
            font.bold: true
            font.pixelSize: 13 * kart.olcek
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        Rectangle {
            objectName: "puanRozeti"
            visible: kart.puan !== ""
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 6 * kart.olcek
            width: puanSatiri.implicitWidth + 10 * kart.olcek
            height: puanSatiri.implicitHeight + 4 * kart.olcek
            radius: 5 * kart.olcek
            color: Tema.saydam(Tema.arkaPlan, 0.72)

            Row {
                id: puanSatiri
                anchors.centerIn: parent
                Text {
                    objectName: "puanYildizi"
                    text: "★ "
                    color: Tema.yildiz
                    font.pixelSize: 11 * kart.olcek
                    font.bold: true
                }
                Text {
                    objectName: "puanYazisi"
                    text: kart.puan
                    textFormat: Text.PlainText
                    color: Tema.metin
                    font.pixelSize: 11 * kart.olcek
                    font.bold: true
                }
            }
        }

        Rectangle {
            objectName: "etiketRozeti"
            visible: kart.etiket !== ""
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.margins: 6 * kart.olcek
            width: Math.min(parent.width - 12 * kart.olcek, etiketYazisi.implicitWidth + 10 * kart.olcek)
            height: etiketYazisi.implicitHeight + 4 * kart.olcek
            radius: 5 * kart.olcek
            color: Tema.vurgu

            Text {
                id: etiketYazisi
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 10 * kart.olcek)
                text: kart.etiket
                textFormat: Text.PlainText
                color: Tema.metin
                elide: Text.ElideRight
                font.pixelSize: 11 * kart.olcek
                font.bold: true
            }
        }

        Rectangle {
            objectName: "ilerlemeCubugu"
            visible: kart.ilerleme > 0
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 4 * kart.olcek
            color: Tema.saydam(Tema.metin, 0.25)

            Rectangle {
                objectName: "ilerlemeDolgusu"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: parent.width * Math.max(0, Math.min(1, kart.ilerleme))
                color: Tema.vurgu
            }
        }
    }

    Rectangle {
        objectName: "cerceve"
        anchors.fill: parent
        radius: kart.yaricap
        color: "transparent"
        border.width: (kart.isik ? 2 : 1) * kart.olcek
        border.color: kart.isik ? Tema.metin : Tema.saydam(Tema.metin, 0.08)
    }

    MouseArea {
        id: fare
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: kart.calistir()
    }

    Keys.onPressed: (olay) => {
        if (olay.key === Qt.Key_Return || olay.key === Qt.Key_Enter || olay.key === Qt.Key_Space) {
            olay.accepted = true
            if (!olay.isAutoRepeat)
                kart.calistir()
        }
    }
}
