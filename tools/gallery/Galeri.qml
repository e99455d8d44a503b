import QtQuick
import Corvalis

// The gallery of the shared controls: each row shows a control plain, lit (pointer over it) and focused.
// The driver (galeri.cpp) hovers the "isik_" cells and focuses the "odak_" cells while it takes its pictures.
ArkaPlan {
    id: galeri
    width: 1400
    height: 900

    property string sunucu: ""
    readonly property var ornekAfis: ({ ad: "Kuzey Işıkları: Çöldeki Gölge", resim: sunucu + "/afis/Kuzey.png", puan: "7.8" })
    readonly property var yedekAfis: ({ ad: "Adres yok — yer tutucu", resim: "", puan: "" })
    readonly property var hataliAfis: ({ ad: "Bozuk resim", resim: sunucu + "/bozuk.png", puan: "6" })

    component Baslik: Text {
        color: Tema.baslik
        font.pixelSize: 15
        font.bold: true
    }
    component Hucre: Item {
        width: 200
        height: 290
    }

    Column {
        x: 24
        y: 16
        spacing: 10

        Text {
            text: "Corvalis — controls gallery (plain · lit · focused)"
            color: "white"
            font.pixelSize: 22
            font.bold: true
        }

        Row {
            spacing: 0
            Item { width: 150; height: 24 }
            Repeater {
                model: ["plain", "lit (pointer)", "focused (keyboard)"]
                Baslik { width: 200; text: modelData }
            }
        }

        Row {
            Baslik { width: 150; text: "KirmiziDugme"; anchors.verticalCenter: parent.verticalCenter }
            Item { width: 200; height: 56; KirmiziDugme { anchors.centerIn: parent; yazi: "Tekrar dene" } }
            Item { width: 200; height: 56; KirmiziDugme { objectName: "isik_dugme"; anchors.centerIn: parent; yazi: "Tekrar dene" } }
            Item { width: 200; height: 56; KirmiziDugme { objectName: "odak_dugme"; anchors.centerIn: parent; yazi: "Tekrar dene" } }
        }

        Row {
            Baslik { width: 150; text: "GeriDugme"; anchors.verticalCenter: parent.verticalCenter }
            Item { width: 200; height: 52; GeriDugme { anchors.centerIn: parent; basinca: () => {} } }
            Item { width: 200; height: 52; GeriDugme { objectName: "isik_geri"; anchors.centerIn: parent; basinca: () => {} } }
            Item { width: 200; height: 52; GeriDugme { objectName: "odak_geri"; anchors.centerIn: parent; basinca: () => {} } }
        }

        Row {
            Baslik { width: 150; text: "AfisKarti"; anchors.verticalCenter: parent.verticalCenter }
            Hucre { AfisKarti { anchors.centerIn: parent; width: 160; height: 240; afis: galeri.ornekAfis; ilerleme: 0.4; etiket: "S1 B3" } }
            Hucre { AfisKarti { objectName: "isik_kart"; anchors.centerIn: parent; width: 160; height: 240; afis: galeri.ornekAfis; ilerleme: 0.4; etiket: "S1 B3" } }
            Hucre { AfisKarti { objectName: "odak_kart"; anchors.centerIn: parent; width: 160; height: 240; afis: galeri.ornekAfis; ilerleme: 0.4; etiket: "S1 B3" } }
            Item { width: 30; height: 1 }
            Column {
                spacing: 4
                Baslik { text: "no address · failing picture" }
                Row {
                    spacing: 24
                    AfisKarti { width: 160; height: 240; afis: galeri.yedekAfis }
                    AfisKarti { width: 160; height: 240; afis: galeri.hataliAfis }
                }
            }
        }

        Row {
            spacing: 0
            Baslik { width: 150; text: "KanalLogo"; anchors.verticalCenter: parent.verticalCenter }
            Row {
                width: 600
                spacing: 30
                Repeater {
                    model: [["picture", galeri.sunucu + "/logo/trt.png"], ["no address", ""],
                            ["failing", galeri.sunucu + "/yok.png"]]
                    Column {
                        required property var modelData
                        spacing: 4
                        KanalLogo { adres: modelData[1]; boyut: 64 }
                        Text { text: modelData[0]; color: Tema.soluk; font.pixelSize: 12 }
                    }
                }
                Column {
                    spacing: 4
                    Baslik { text: "AfisYedek" }
                    Rectangle {
                        width: 90
                        height: 135
                        radius: 8
                        color: Tema.yuzey
                        AfisYedek { anchors.fill: parent }
                    }
                }
            }
            Column {
                spacing: 8
                Baslik { text: "selection gradient · heading colour" }
                Rectangle {
                    width: 260
                    height: 36
                    radius: 8
                    gradient: SecimGradyani {}
                    Text { x: 14; anchors.verticalCenter: parent.verticalCenter; text: "Seçili kategori"; color: "white"; font.bold: true }
                }
                Text {
                    text: "Türkçe ğüşıöç İĞÜŞÖÇ · Français àéèêç «»\nDeutsch äöüß „Zeit“ · ★ ✓ ✕ ← → ↑ ↓ ↕ ▶ ▲ ▼ ⟲ ↺ … ☆"
                    color: "white"
                    font.pixelSize: 15
                }
            }
        }
    }

    Item {
        id: menuYeri
        x: 1130
        y: 80
        width: 1
        height: 1
        TemaMenu {
            id: menu
            TemaMenuOgesi { text: "Favorilere ekle ★" }
            TemaMenuOgesi { text: "Kanalı taşı ↕" }
            TemaMenuOgesi { text: "Kaldır ✕" }
        }
    }

    Rectangle {
        x: 1130
        y: 300
        width: 160
        height: 36
        radius: 6
        color: Qt.rgba(1, 1, 1, 0.06)
        Text { anchors.centerIn: parent; text: "tooltip anchor"; color: Tema.soluk }
        TemaIpucu { visible: true; text: "Geri (Esc)" }
    }

    function menuAc() {
        menu.popup(menuYeri, 0, 0)
        menu.currentIndex = 1
    }
    function menuKapat() { menu.close() }

    BildirimKatmani {}
}
