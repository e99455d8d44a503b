pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as T
import Corvalis

// A pop-up menu of the player built from entry maps: "tur" baslik (disabled cyan header), ayirici (divider) or
// oge (a choice); "metin", "etkin". secildi(oge) reports the chosen entry.
T.Menu {
    id: menu

    property var ogeler: []
    property real ogeBoyu: 48
    signal secildi(var oge)

    padding: 6
    font.family: Tema.yaziAilesi
    font.pixelSize: Tema.menuYaziBoyutu
    background: Rectangle {
        implicitWidth: 240
        color: Tema.saydam(Tema.perde, 0xf2 / 255)
        radius: 8
        border.color: Tema.saydam(Tema.metin, 0.07)
    }

    Instantiator {
        model: menu.ogeler
        delegate: T.MenuItem {
            id: satir
            required property var modelData
            readonly property string tur: modelData.tur
            objectName: "menuOgesi"
            text: modelData.metin !== undefined ? modelData.metin : ""
            enabled: modelData.etkin === true
            implicitHeight: tur === "baslik" ? 30 : tur === "ayirici" ? 16 : menu.ogeBoyu
            leftPadding: 14
            rightPadding: 14
            font: menu.font
            onTriggered: menu.secildi(satir.modelData)

            contentItem: Item {
                Text {
                    visible: satir.tur !== "ayirici"
                    anchors.fill: parent
                    text: satir.text
                    textFormat: Text.PlainText
                    font.family: Tema.yaziAilesi
                    font.pixelSize: satir.tur === "baslik" ? 12 : Tema.menuYaziBoyutu
                    font.bold: satir.tur === "baslik"
                    color: satir.tur === "baslik" ? Tema.baslik : satir.enabled ? Tema.metin : Tema.soluk
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                }
                Rectangle {
                    visible: satir.tur === "ayirici"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 1
                    color: Tema.saydam(Tema.metin, 0.15)
                }
            }
            background: Rectangle {
                radius: 6
                gradient: SecimGradyani {}
                visible: satir.highlighted && satir.enabled
            }
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
}
