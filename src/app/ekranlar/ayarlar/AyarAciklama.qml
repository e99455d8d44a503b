import QtQuick
import Corvalis

// An explanatory line of a settings tab: small grey text.
Text {
    property real s: 1
    width: parent ? parent.width : implicitWidth
    color: Tema.soluk
    font.pixelSize: 12.5 * s
    wrapMode: Text.Wrap
    topPadding: 4 * s
    bottomPadding: 4 * s
}
