pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Corvalis

// The update panel: installed version, the state of the check, the buttons or the download's bar.
Column {
    id: panel
    required property GuncellePaneli d
    property real s: 1
    // The button under the keyboard cursor (a position in d.dugmeler), -1 for none.
    property int odak: -1
    // A button was pressed with the mouse.
    signal secildi(int sira)

    AyarBaslik { s: panel.s; text: qsTr("Güncelleme") }
    Text {
        width: panel.width
        text: Dil.doldur(qsTr("Kurulu sürüm: {0}"), [panel.d.surum])
        textFormat: Text.PlainText
        color: Tema.metin
        font.pixelSize: 14.5 * panel.s
        wrapMode: Text.Wrap
    }
    Item { width: 1; height: 10 * panel.s }

    Row {
        visible: panel.d.denetleniyor
        spacing: 10 * panel.s
        BusyIndicator {
            objectName: "denetleniyor"
            running: parent.visible
            width: 22 * panel.s
            height: width
            palette.dark: Tema.vurgu
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Denetleniyor…")
            color: Tema.metin
            font.pixelSize: 14.5 * panel.s
        }
    }
    Text {
        objectName: "mesaj"
        visible: !panel.d.denetleniyor && panel.d.mesaj !== ""
        width: panel.width
        // Carries the version the server offers: never rich text.
        text: panel.d.mesaj
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: panel.d.teklifVar && !panel.d.mesajHata ? Tema.basari : Tema.metin
        font.bold: true
        font.pixelSize: 15 * panel.s
    }
    Item { width: 1; height: 16 * panel.s }

    Flow {
        visible: !panel.d.indiriliyor
        width: panel.width
        spacing: 12 * panel.s
        Repeater {
            model: panel.d.dugmeler
            delegate: AyarDugmesi {
                required property string modelData
                required property int index
                yazi: modelData === "indir" ? panel.d.indirYazisi : qsTr("Güncellemeleri denetle")
                yaziBoyutu: 15 * panel.s
                odakta: panel.odak === index
                basinca: function() { panel.secildi(index); panel.d.bas(modelData) }
            }
        }
    }

    Column {
        visible: panel.d.indiriliyor
        width: panel.width
        spacing: 8 * panel.s
        ProgressBar {
            objectName: "ilerleme"
            width: Math.min(panel.width, 420 * panel.s)
            from: 0
            to: 1
            value: panel.d.ilerleme
        }
        Text {
            text: Dil.doldur(qsTr("İndiriliyor… %{0}"), [Math.round(panel.d.ilerleme * 100)])
            color: Tema.metin
            font.pixelSize: 14.5 * panel.s
        }
    }
}
