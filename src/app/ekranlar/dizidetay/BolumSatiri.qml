import QtQuick
import Corvalis

// An episode row: thumbnail with a play mark and the watched bar, the number and name, the duration, the
// watched mark and two lines of plot. Lit (accent gradient) under the pointer or with the keyboard focus.
Item {
    id: satir

    property var bolum
    // The first line: number and display name.
    property string ad
    property real olcek: 1
    property real ilerleme: 0
    property var basinca: null

    readonly property bool isik: fare.containsMouse || activeFocus
    readonly property string resimAdresi: bolum && bolum.resim ? String(bolum.resim) : ""
    readonly property string sure: bolum && bolum.sure ? String(bolum.sure) : ""
    readonly property string ozet: bolum && bolum.ozet ? String(bolum.ozet) : ""

    function calistir() {
        const eylem = basinca
        if (typeof eylem === "function")
            eylem()
    }

    implicitHeight: Math.max(72 * olcek, metinler.implicitHeight) + 12 * olcek + 4 * olcek
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: ad
    Accessible.onPressAction: calistir()

    Rectangle {
        id: zemin
        anchors.fill: parent
        anchors.bottomMargin: 4 * satir.olcek
        radius: 5
        opacity: satir.isik ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 120 } }
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Tema.secimBas }
            GradientStop { position: 1.0; color: Tema.vurgu }
        }
    }

    Item {
        anchors.fill: zemin
        anchors.margins: 6 * satir.olcek

        Rectangle {
            id: kucukResim
            width: 128 * satir.olcek
            height: 72 * satir.olcek
            radius: 4
            clip: true
            color: Tema.yuzey

            Image {
                objectName: "bolumResmi"
                anchors.fill: parent
                visible: status === Image.Ready
                source: satir.resimAdresi.startsWith("http") ? Resimler.kaynak(satir.resimAdresi) : ""
                sourceSize.width: 260
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                cache: false
            }
            Text {
                objectName: "oynatIsareti"
                anchors.centerIn: parent
                text: "▶"
                color: satir.isik ? Tema.metin : Tema.vurgu
                font.pixelSize: 34 * satir.olcek
            }
            Rectangle {
                objectName: "ilerlemeCubugu"
                visible: satir.ilerleme > 0
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 3 * satir.olcek
                color: Tema.saydam(Tema.metin, 0.25)
                Rectangle {
                    width: parent.width * Math.max(0, Math.min(1, satir.ilerleme))
                    height: parent.height
                    color: Tema.vurgu
                }
            }
        }

        Column {
            id: metinler
            anchors.left: kucukResim.right
            anchors.leftMargin: 14 * satir.olcek
            anchors.right: parent.right
            anchors.top: parent.top

            Row {
                width: parent.width
                spacing: 0
                Text {
                    id: adYazisi
                    objectName: "bolumAdi"
                    width: Math.min(implicitWidth, parent.width - (sureYazisi.visible ? sureYazisi.implicitWidth : 0)
                                    - (izlendiYazisi.visible ? izlendiYazisi.implicitWidth : 0))
                    text: Dil.yalit(satir.ad)
                    textFormat: Text.PlainText
                    color: Tema.metin
                    font.pixelSize: 15.5 * satir.olcek
                    font.bold: true
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                Text {
                    id: sureYazisi
                    objectName: "sure"
                    visible: satir.sure !== ""
                    text: "   " + satir.sure
                    textFormat: Text.PlainText
                    color: Tema.saydam(Tema.metin, 0.7)
                    font.pixelSize: 13 * satir.olcek
                    anchors.baseline: adYazisi.baseline
                }
                Text {
                    id: izlendiYazisi
                    objectName: "izlendi"
                    visible: satir.ilerleme >= 1
                    text: qsTr("   ✓ izlendi")
                    color: Tema.basari
                    font.pixelSize: 13 * satir.olcek
                    anchors.baseline: adYazisi.baseline
                }
            }
            Item { width: 1; height: 3 * satir.olcek; visible: ozetYazisi.visible }
            Text {
                id: ozetYazisi
                objectName: "ozet"
                visible: satir.ozet !== ""
                width: parent.width
                text: Dil.yalit(satir.ozet)
                textFormat: Text.PlainText
                color: Tema.soluk
                font.pixelSize: 13 * satir.olcek
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }

    MouseArea {
        id: fare
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            satir.forceActiveFocus()
            satir.calistir()
        }
    }

    Keys.onPressed: (olay) => {
        if (olay.key === Qt.Key_Return || olay.key === Qt.Key_Enter || olay.key === Qt.Key_Space) {
            olay.accepted = true
            if (!olay.isAutoRepeat)
                satir.calistir()
        }
    }
}
