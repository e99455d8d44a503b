import QtQuick
import QtQuick.Controls.Basic
import Corvalis

// The operator message: a dimmed window with a box; only "OKUDUM" confirms, a click outside does nothing.
EkranGorunumu {
    id: pencere
    required property MesajPenceresi d
    olcekEnAz: 0.8
    olcekEnCok: 1.6

    Rectangle {
        anchors.fill: parent
        color: Tema.saydam(Tema.arkaPlan, 0x99 / 255)
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
        }
    }

    Rectangle {
        id: kutu
        anchors.centerIn: parent
        width: Math.min(pencere.width - 40, icerik.width + 48 * pencere.s)
        height: Math.min(pencere.height - 40, icerik.implicitHeight + 48 * pencere.s)
        radius: 14 * pencere.s
        color: Tema.diyalog
        border.color: Tema.saydam(Tema.metin, 0x33 / 255)
        MouseArea { anchors.fill: parent }

        Column {
            id: icerik
            anchors.centerIn: parent
            width: Math.min(560 * pencere.s, pencere.width - 40 - 48 * pencere.s)
            spacing: 18 * pencere.s

            Row {
                spacing: 10 * pencere.s
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    source: "ikon/mesaj.svg"
                    width: 26 * pencere.s
                    height: width
                    sourceSize.width: 64
                }
                Text {
                    objectName: "baslik"
                    anchors.verticalCenter: parent.verticalCenter
                    width: icerik.width - 36 * pencere.s
                    text: Dil.yalit(pencere.d.baslik)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Tema.metin
                    font.bold: true
                    font.pixelSize: 20 * pencere.s
                }
            }

            Flickable {
                id: kaydirma
                width: icerik.width
                height: Math.min(360 * pencere.s, govde.implicitHeight)
                contentWidth: width
                contentHeight: govde.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                TextEdit {
                    id: govde
                    objectName: "govde"
                    width: kaydirma.width
                    // Operator text: shown as it is, never as markup.
                    text: pencere.d.metin
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    color: Tema.metin
                    selectionColor: Tema.vurgu
                    font.pixelSize: 16 * pencere.s
                    Component.onCompleted: pencere.d.satirAraligiKur(govde.textDocument)
                }
            }

            KirmiziDugme {
                anchors.right: parent.right
                yazi: qsTr("OKUDUM")
                yaziBoyutu: 15 * pencere.s
                odak: true
                basinca: function() { pencere.d.okudum() }
            }
        }
    }
}
