import QtQuick
import Corvalis

// A channel logo in a dark rounded square; the application logo when there is no picture to load.
Rectangle {
    id: logo
    property string adres
    property real boyut: 48

    readonly property bool yedekGosteriliyor: !Resimler.yuklenebilir(adres) || resim.status === Image.Error

    width: boyut
    height: boyut
    radius: boyut * 0.16
    color: Tema.yuzey

    Image {
        id: resim
        objectName: "logoResmi"
        anchors.fill: parent
        anchors.margins: logo.boyut * 0.05
        source: Resimler.kaynak(logo.adres)
        sourceSize.width: Math.ceil(logo.boyut * 2)
        sourceSize.height: Math.ceil(logo.boyut * 2)
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        cache: false
        smooth: true
        visible: !logo.yedekGosteriliyor
    }

    Image {
        objectName: "logoYedek"
        anchors.fill: parent
        anchors.margins: logo.boyut * 0.08
        source: "qrc:/qt/qml/Corvalis/assets/img/logo.png"
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        visible: logo.yedekGosteriliyor
    }
}
