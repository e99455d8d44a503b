pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as T
import Corvalis

// The catch-up bar of the live TV screen: the recorded programme, a seek bar over it (the part not yet
// recorded shaded), steps of 10 s and a minute, pause, and back to live.
Rectangle {
    id: cubuk
    objectName: "arsivCubugu"
    required property CanliEkran d
    property real olcek: 1
    readonly property color mor: Tema.vurgu
    readonly property color amber: Tema.yildiz
    // After a pointer action the screen takes the keyboard back.
    signal bitti()

    function sureYaz(sn) {
        const t = Math.max(0, Math.floor(sn))
        const h = Math.floor(t / 3600), m = Math.floor(t % 3600 / 60), s = t % 60
        return (h > 0 ? h + ":" + String(m).padStart(2, "0") : String(m)) + ":" + String(s).padStart(2, "0")
    }

    height: sutun.implicitHeight + 20 * olcek
    radius: 10
    color: Tema.saydam(Tema.panelYuzeyi, 0.85)
    border.color: Tema.saydam(Tema.metin, 0.13)

    Column {
        id: sutun
        x: 14 * cubuk.olcek
        y: 10 * cubuk.olcek
        width: parent.width - 28 * cubuk.olcek
        spacing: 6 * cubuk.olcek
        Row {
            width: parent.width
            spacing: 8 * cubuk.olcek
            Text {
                text: "⟲ " + qsTr("Kayıttan")
                color: cubuk.amber
                font.pixelSize: 13 * cubuk.olcek
                font.bold: true
            }
            Text {
                width: parent.width - 200 * cubuk.olcek
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: Dil.yalit(cubuk.d.arsivAdi)
                color: Tema.metin
                font.pixelSize: 14 * cubuk.olcek
                font.bold: true
            }
            Text {
                text: Qt.formatTime(cubuk.d.arsivBas, "HH:mm") + " – " + Qt.formatTime(cubuk.d.arsivSon, "HH:mm")
                color: Tema.acikSoluk
                font.pixelSize: 13 * cubuk.olcek
            }
        }
        Item {
            width: parent.width
            height: 22 * cubuk.olcek
            Text {
                id: gecen
                objectName: "arsivGecen"
                anchors.verticalCenter: parent.verticalCenter
                width: 56 * cubuk.olcek
                // On its way there: the moment sought, until the stream has it.
                text: cubuk.sureYaz(cubuk.d.arsivKonum) + (cubuk.d.arsivBekliyor ? "…" : "")
                color: cubuk.d.arsivBekliyor ? cubuk.amber : Tema.metin
                font.pixelSize: 12.5 * cubuk.olcek
            }
            T.Slider {
                id: konum
                objectName: "arsivKonumu"
                anchors { left: gecen.right; right: toplam.left; verticalCenter: parent.verticalCenter; rightMargin: 8 * cubuk.olcek }
                from: 0
                to: Math.max(1, cubuk.d.arsivSure)
                focusPolicy: Qt.NoFocus
                live: false
                value: cubuk.d.arsivKonum
                onMoved: if (!pressed) cubuk.d.arsivKonumla(value)
                onPressedChanged: if (!pressed) { cubuk.d.arsivKonumla(value); cubuk.bitti() }
                background: Rectangle {
                    x: konum.leftPadding
                    y: konum.topPadding + konum.availableHeight / 2 - height / 2
                    width: konum.availableWidth
                    height: 4 * cubuk.olcek
                    radius: 2
                    color: Tema.saydam(Tema.metin, 0.12)
                    // What has been recorded so far.
                    Rectangle {
                        width: parent.width * Math.min(1, cubuk.d.arsivSinir / Math.max(1, cubuk.d.arsivSure))
                        height: parent.height
                        radius: 2
                        color: Tema.saydam(Tema.metin, 0.3)
                    }
                    Rectangle {
                        width: konum.visualPosition * parent.width
                        height: parent.height
                        radius: 2
                        color: cubuk.mor
                    }
                }
            }
            Text {
                id: toplam
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                text: cubuk.sureYaz(cubuk.d.arsivSure)
                color: Tema.acikSoluk
                font.pixelSize: 12.5 * cubuk.olcek
            }
        }
        Row {
            spacing: 6 * cubuk.olcek
            Dugme { yazi: "−1 " + qsTr("dk"); ipucu: "↓"; onTiklandi: cubuk.d.arsivSar(-60) }
            Dugme { yazi: "−10 " + qsTr("sn"); ipucu: "←"; onTiklandi: cubuk.d.arsivSar(-10) }
            Dugme {
                objectName: "arsivDuraklat"
                yazi: cubuk.d.duraklatildi ? "▶" : "❚❚"
                ipucu: qsTr("Duraklat (Space)")
                onTiklandi: cubuk.d.duraklat()
            }
            Dugme { yazi: "+10 " + qsTr("sn"); ipucu: "→"; onTiklandi: cubuk.d.arsivSar(10) }
            Dugme { yazi: "+1 " + qsTr("dk"); ipucu: "↑"; onTiklandi: cubuk.d.arsivSar(60) }
            Dugme {
                objectName: "canliDugmesi"
                yazi: "● " + qsTr("Canlı")
                ipucu: "L"
                vurgu: true
                onTiklandi: cubuk.d.canliyaDon()
            }
        }
    }

    component Dugme: Rectangle {
        id: dugme
        property string yazi
        property string ipucu
        property bool vurgu: false
        signal tiklandi()
        width: dugmeYazi.implicitWidth + 22 * cubuk.olcek
        height: 30 * cubuk.olcek
        radius: height / 2
        color: vurgu ? Tema.kirmizi : (dugmeFare.containsMouse ? Tema.saydam(Tema.metin, 0.18) : Tema.saydam(Tema.metin, 0.08))
        Text {
            id: dugmeYazi
            anchors.centerIn: parent
            text: dugme.yazi
            color: Tema.metin
            font.pixelSize: 12.5 * cubuk.olcek
            font.bold: dugme.vurgu
        }
        MouseArea {
            id: dugmeFare
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: { dugme.tiklandi(); cubuk.bitti() }
        }
        TemaIpucu {
            visible: dugmeFare.containsMouse && dugme.ipucu !== ""
            text: dugme.ipucu
        }
    }
}
