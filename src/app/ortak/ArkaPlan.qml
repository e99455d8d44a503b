import QtQuick
import Corvalis

// The screen background: black with the background picture covering the area; the content goes on top.
Rectangle {
    id: arka
    default property alias govde: icerik.data
    color: Tema.arkaPlan

    Image {
        anchors.fill: parent
        source: "qrc:/qt/qml/Corvalis/assets/img/bg.jpg"
        // Decoding the full-size picture would hold up the first screen.
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        horizontalAlignment: Image.AlignHCenter
        verticalAlignment: Image.AlignVCenter
        smooth: true
    }

    Item {
        id: icerik
        anchors.fill: parent
    }
}
