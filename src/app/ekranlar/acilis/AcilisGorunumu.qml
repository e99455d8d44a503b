import QtQuick
import QtQuick.Controls.Basic
import Corvalis

// The splash screen: logo, the button box (or the sign-in form) and the status line.
EkranGorunumu {
    id: acilis
    required property Acilis d

    // y of an item of height h at vertical alignment a (-1 top, 1 bottom).
    function hizala(a, h) { return (height - h) * (a + 1) / 2 }

    ArkaPlan { anchors.fill: parent }

    Image {
        id: logo
        source: "qrc:/qt/qml/Corvalis/assets/img/logo.png"
        width: 360 * acilis.s
        fillMode: Image.PreserveAspectFit
        x: (acilis.width - width) / 2
        y: acilis.hizala(acilis.d.form ? -0.8 : -0.45, height)
    }

    // The button box.
    Rectangle {
        id: kutu
        visible: !acilis.d.form
        width: dugmeler.implicitWidth + 36 * acilis.s
        height: dugmeler.implicitHeight + 28 * acilis.s
        x: (acilis.width - width) / 2
        y: acilis.hizala(0.35, height)
        radius: 14 * acilis.s
        color: Tema.saydam(Tema.arkaPlan, 0.7)

        Row {
            id: dugmeler
            anchors.centerIn: parent
            spacing: 16 * acilis.s
            KirmiziDugme {
                id: yenileDugmesi
                yazi: qsTr("YENİLE")
                yaziBoyutu: 20 * acilis.s
                odak: true
                basinca: function() { acilis.d.yenile() }
                KeyNavigation.right: guncelleDugmesi
            }
            KirmiziDugme {
                id: guncelleDugmesi
                yazi: qsTr("GÜNCELLE")
                yaziBoyutu: 20 * acilis.s
                basinca: function() { acilis.d.guncelle() }
                KeyNavigation.left: yenileDugmesi
                KeyNavigation.right: degistirDugmesi
            }
            KirmiziDugme {
                id: degistirDugmesi
                yazi: qsTr("HESABI DEĞİŞTİR")
                yaziBoyutu: 20 * acilis.s
                basinca: function() { acilis.d.hesabiDegistir() }
                KeyNavigation.left: guncelleDugmesi
            }
        }
    }

    // The sign-in form.
    Rectangle {
        id: form
        visible: acilis.d.form
        width: 520 * acilis.s
        height: formSutunu.implicitHeight + 48 * acilis.s
        x: (acilis.width - width) / 2
        y: acilis.hizala(0.55, height)
        radius: 16 * acilis.s
        color: Tema.saydam(Tema.arkaPlan, 0.8)
        border.color: Tema.saydam(Tema.metin, 0.2)

        onVisibleChanged: {
            if (visible) {
                const sonra = Qt.callLater
                sonra(() => { if (form.visible && acilis.enabled) ilkAlan().forceActiveFocus() })
            }
        }
        function ilkAlan() {
            if (sunucuAlani.text.trim() === "") return sunucuAlani
            if (kullaniciAlani.text.trim() === "") return kullaniciAlani
            return parolaAlani
        }
        function gir() { acilis.d.girisYap(sunucuAlani.text, kullaniciAlani.text, parolaAlani.text) }

        Connections {
            target: acilis.denetleyici
            function onDegisti() {
                if (!sunucuAlani.activeFocus && sunucuAlani.text === "") sunucuAlani.text = acilis.d.formSunucu
                if (!kullaniciAlani.activeFocus && kullaniciAlani.text === "") kullaniciAlani.text = acilis.d.formKullanici
            }
        }

        Column {
            id: formSutunu
            anchors.centerIn: parent
            width: parent.width - 48 * acilis.s
            spacing: 10 * acilis.s

            Text {
                text: qsTr("Sağlayıcı hesabınızla oturum açın")
                color: Tema.metin
                font.pixelSize: 20 * acilis.s
                font.bold: true
            }
            Alan {
                id: sunucuAlani
                etiket: qsTr("Sunucu adresi")
                ipucu: "http://iptv.example.com:8080"
                olcek: acilis.s
                KeyNavigation.tab: kullaniciAlani
                KeyNavigation.down: kullaniciAlani
                onAccepted: form.gir()
                Component.onCompleted: text = acilis.d.formSunucu
            }
            Alan {
                id: kullaniciAlani
                etiket: qsTr("Kullanıcı adı")
                olcek: acilis.s
                KeyNavigation.tab: parolaAlani
                KeyNavigation.down: parolaAlani
                KeyNavigation.up: sunucuAlani
                onAccepted: form.gir()
                Component.onCompleted: text = acilis.d.formKullanici
            }
            Alan {
                id: parolaAlani
                etiket: qsTr("Parola")
                olcek: acilis.s
                gizli: true
                KeyNavigation.tab: girisDugmesi
                KeyNavigation.down: girisDugmesi
                KeyNavigation.up: kullaniciAlani
                onAccepted: form.gir()
            }
            Text {
                width: parent.width
                visible: acilis.d.anahtarlikYok
                text: qsTr("Sistem anahtarlığı bulunamadı: parola yalnızca bu oturum için saklanır.")
                wrapMode: Text.Wrap
                color: Tema.uyari
                font.pixelSize: 14 * acilis.s
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: acilis.d.formMesaji
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: acilis.d.formCalisiyor ? Tema.saydam(Tema.metin, 0.8) : Tema.hata
                font.pixelSize: 15 * acilis.s
                font.bold: true
            }
            Item { width: 1; height: 4 * acilis.s }
            KirmiziDugme {
                id: girisDugmesi
                anchors.horizontalCenter: parent.horizontalCenter
                yazi: qsTr("GİRİŞ YAP")
                yaziBoyutu: 20 * acilis.s
                enabled: !acilis.d.formCalisiyor
                basinca: form.gir
                KeyNavigation.up: parolaAlani
                KeyNavigation.tab: sunucuAlani
            }
        }
    }

    // The status line.
    Text {
        id: olcum
        visible: false
        text: acilis.d.durum
        font: durumYazisi.font
    }
    Rectangle {
        visible: acilis.d.durum !== ""
        width: Math.min(acilis.width - 40, olcum.implicitWidth + 36 * acilis.s)
        height: durumYazisi.implicitHeight + 16 * acilis.s
        x: (acilis.width - width) / 2
        y: acilis.hizala(0.82, height)
        color: Tema.saydam(Tema.arkaPlan, 0.54)
        Text {
            id: durumYazisi
            anchors.centerIn: parent
            width: parent.width - 36 * acilis.s
            text: acilis.d.durum
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Tema.metin
            font.pixelSize: 19 * acilis.s
            font.bold: true
        }
    }

    // A text field with its label.
    component Alan: Column {
        id: alan
        property alias text: girdi.text
        property string etiket
        property string ipucu
        property real olcek: 1
        property bool gizli: false
        signal accepted()
        width: parent.width
        spacing: 4 * olcek
        onActiveFocusChanged: if (activeFocus) girdi.forceActiveFocus()

        Text {
            text: alan.etiket
            color: Tema.saydam(Tema.metin, 0.73)
            font.pixelSize: 14 * alan.olcek
        }
        TextField {
            id: girdi
            width: parent.width
            font.pixelSize: 17 * alan.olcek
            placeholderText: alan.ipucu
            echoMode: alan.gizli ? TextInput.Password : TextInput.Normal
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            color: Tema.metin
            placeholderTextColor: Tema.saydam(Tema.metin, 0.47)
            selectByMouse: true
            KeyNavigation.tab: alan.KeyNavigation.tab
            KeyNavigation.down: alan.KeyNavigation.down
            KeyNavigation.up: alan.KeyNavigation.up
            background: Rectangle {
                radius: 8 * alan.olcek
                color: Tema.saydam(Tema.metin, 0.13)
                border.color: girdi.activeFocus ? Tema.vurgu : Tema.saydam(Tema.metin, 0.2)
                border.width: girdi.activeFocus ? 2 : 1
            }
            onAccepted: alan.accepted()
        }
    }
}
