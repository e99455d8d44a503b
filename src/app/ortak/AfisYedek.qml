import QtQuick
import Corvalis

// The poster placeholder: an accent square with a play arrow above the application logo, laid out by width.
Item {
    id: yedek
    property real olcek: 1

    Column {
        anchors.centerIn: parent
        spacing: yedek.width * 0.07

        Rectangle {
            objectName: "oynatKaresi"
            anchors.horizontalCenter: parent.horizontalCenter
            width: yedek.width * 0.36
            height: width
            radius: 10 * yedek.olcek
            color: Tema.vurgu

            Text {
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: parent.width * 0.04
                text: "▶"
                color: Tema.metin
                font.pixelSize: parent.width * 0.5
            }
        }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: yedek.width * 0.62
            height: width * sourceSize.height / Math.max(1, sourceSize.width)
            source: "qrc:/qt/qml/Corvalis/assets/img/logo.png"
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
        }
    }
}
