import QtQuick
import Corvalis

// A section heading of a settings tab.
Text {
    property real s: 1
    width: parent ? parent.width : implicitWidth
    color: Tema.baslik
    font.bold: true
    font.pixelSize: 19 * s
    wrapMode: Text.Wrap
    bottomPadding: 6 * s
}
