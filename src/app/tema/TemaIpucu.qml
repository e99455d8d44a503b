import QtQuick
import QtQuick.Controls.Basic as T
import Corvalis

// A tooltip in the theme: dark grey, shown after the pointer has rested for the theme's delay.
T.ToolTip {
    id: ipucu
    delay: Tema.ipucuGecikmesi
    padding: 8
    font.family: Tema.yaziAilesi
    font.pixelSize: 13

    contentItem: Text {
        text: ipucu.text
        textFormat: Text.PlainText
        font: ipucu.font
        color: Tema.metin
    }
    background: Rectangle {
        color: Tema.menu
        radius: 6
        border.color: Tema.saydam(Tema.metin, 0.08)
    }
}
