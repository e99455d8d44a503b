import QtQuick
import QtQuick.Shapes
import Corvalis

// A turning circular progress indicator.
Item {
    id: halka
    property real kalinlik: 4
    property color renk: Tema.vurgu
    implicitWidth: 54
    implicitHeight: 54

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1100
            loops: Animation.Infinite
            running: halka.visible
        }
        ShapePath {
            strokeColor: halka.renk
            strokeWidth: halka.kalinlik
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: halka.width / 2
                centerY: halka.height / 2
                radiusX: halka.width / 2 - halka.kalinlik
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 270
            }
        }
    }
}
