pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Corvalis

// The password prompt: a dimmed window with a centred box of one or two digit fields.
EkranGorunumu {
    id: sor
    required property SifreSor d

    Rectangle {
        anchors.fill: parent
        color: Tema.saydam(Tema.arkaPlan, 0x99 / 255)
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onClicked: sor.d.vazgec()
        }
    }

    Rectangle {
        id: kutu
        anchors.centerIn: parent
        width: icerik.width + 48
        height: icerik.implicitHeight + 48
        radius: 14
        color: Tema.diyalog
        border.color: Tema.saydam(Tema.metin, 0x33 / 255)
        MouseArea { anchors.fill: parent } // a click inside is not a click outside

        Column {
            id: icerik
            anchors.centerIn: parent
            width: 300
            spacing: 14

            Text {
                width: parent.width
                text: sor.d.baslik
                color: Tema.metin
                font.pixelSize: 17
                font.bold: true
                wrapMode: Text.Wrap
            }
            Alan {
                id: alan1
                ipucu: qsTr("Şifre")
                deger: sor.d.alan
                onDuzenlendi: (metin) => { sor.d.alan = metin }
                KeyNavigation.tab: sor.d.yeni ? alan2 : tamam
                Component.onCompleted: forceActiveFocus()
            }
            Alan {
                id: alan2
                visible: sor.d.yeni
                ipucu: qsTr("Şifre (tekrar)")
                deger: sor.d.tekrar
                onDuzenlendi: (metin) => { sor.d.tekrar = metin }
                KeyNavigation.tab: tamam
            }
            Text {
                width: parent.width
                visible: sor.d.hata !== ""
                text: sor.d.hata
                color: Tema.baslik
                font.pixelSize: 14
                wrapMode: Text.Wrap
            }
            Row {
                anchors.right: parent.right
                spacing: 10
                Item {
                    id: vazgec
                    width: vazgecYazi.implicitWidth + 28
                    height: tamam.height
                    activeFocusOnTab: true
                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: vazgecFare.containsMouse ? Tema.saydam(Tema.metin, 0x33 / 255) : "transparent"
                        border.width: vazgec.activeFocus ? 2 : 0
                        border.color: Tema.metin
                    }
                    Text {
                        id: vazgecYazi
                        anchors.centerIn: parent
                        text: qsTr("Vazgeç")
                        color: Tema.metin
                        font.bold: true
                        font.pixelSize: 15
                    }
                    MouseArea {
                        id: vazgecFare
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: sor.d.vazgec()
                    }
                    Keys.onPressed: (olay) => {
                        if (olay.key === Qt.Key_Return || olay.key === Qt.Key_Enter || olay.key === Qt.Key_Space) {
                            olay.accepted = true
                            sor.d.vazgec()
                        }
                    }
                    KeyNavigation.tab: tamam
                }
                KirmiziDugme {
                    id: tamam
                    yazi: qsTr("Tamam")
                    basinca: function() { sor.d._tamam() }
                    KeyNavigation.tab: alan1
                }
            }
        }
    }

    // A digit field: obscured, digits only, at most 8; Enter runs the prompt's Tamam.
    component Alan: TextField {
        id: alan
        property string ipucu
        property string deger
        signal duzenlendi(string metin)
        width: parent.width
        placeholderText: ipucu
        echoMode: TextInput.Password
        passwordCharacter: "•"
        maximumLength: 8
        validator: RegularExpressionValidator { regularExpression: /[0-9]{0,8}/ }
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase
        font.pixelSize: 17
        color: Tema.metin
        placeholderTextColor: Tema.soluk
        background: Rectangle {
            radius: 8
            color: Tema.saydam(Tema.metin, 0x22 / 255)
            border.color: alan.activeFocus ? Tema.vurgu : Tema.saydam(Tema.metin, 0x33 / 255)
            border.width: alan.activeFocus ? 2 : 1
        }
        onTextEdited: duzenlendi(text)
        onDegerChanged: if (text !== deger) text = deger
        onAccepted: sor.d._tamam()
    }
}
