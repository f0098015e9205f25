import QtQuick
import QtQuick.Shapes
import Tarnwick

// A progress ring: a faint track, and an accent arc that starts at the top and grows clockwise
// with `progress` (0 nothing, 1 complete; values outside are held to that range). Changes of
// `progress` ease out.
Item {
    id: root
    property real lineWidth: 4
    property real progress: 0

    implicitWidth: 32
    implicitHeight: 32

    property real drawnProgress: Math.max(0, Math.min(root.progress, 1))
    Behavior on drawnProgress { NumberAnimation { duration: 350; easing.type: Easing.OutQuad } }

    readonly property real radius: Math.max(0, (Math.min(width, height) - lineWidth) / 2)

    Shape {
        anchors.fill: parent
        antialiasing: true
        ShapePath {
            fillColor: "transparent"
            strokeColor: Qt.rgba(Theme.palette.secondaryText.r, Theme.palette.secondaryText.g,
                                 Theme.palette.secondaryText.b, 0.2)
            strokeWidth: root.lineWidth
            capStyle: ShapePath.FlatCap
            joinStyle: ShapePath.MiterJoin
            miterLimit: 10
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: root.radius
                radiusY: root.radius
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            fillColor: "transparent"
            // An empty arc would still draw its round caps as a dot.
            strokeColor: root.drawnProgress > 0 ? Theme.palette.accent : "transparent"
            strokeWidth: root.lineWidth
            capStyle: ShapePath.RoundCap
            miterLimit: 10
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: root.radius
                radiusY: root.radius
                startAngle: -90
                sweepAngle: 360 * root.drawnProgress
            }
        }
    }
}
