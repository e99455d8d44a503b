import QtQuick
import Corvalis

// The update tab: the application's name and version.
AyarSekmesi {
    id: t

    AyarBaslik { s: t.s; text: t.d.uygulamaAdi }
    Text {
        text: qsTr("Versiyon:") + " " + t.d.surum
        color: "white"
        font.bold: true
        font.pixelSize: 14.5 * t.s
    }
}
