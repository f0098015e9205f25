import QtQuick
import QtQuick.Shapes
import Tarnwick

// What covers the history while files are dragged over it: a paperclip and a prompt inside a dashed
// frame, on a veil of the window's colour.
Rectangle {
    color: Qt.rgba(Theme.palette.window.r, Theme.palette.window.g, Theme.palette.window.b, 0.92)

    Shape {
        id: frame
        anchors.fill: parent
        anchors.margins: 24
        opacity: 0.75
        ShapePath {
            strokeColor: Theme.palette.text
            strokeWidth: 10
            strokeStyle: ShapePath.DashLine
            // In units of the stroke's width: 25 drawn, 20 left out.
            dashPattern: [2.5, 2]
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.MiterJoin
            fillColor: "transparent"
            startX: 0
            startY: 0
            PathLine { x: frame.width; y: 0 }
            PathLine { x: frame.width; y: frame.height }
            PathLine { x: 0; y: frame.height }
            PathLine { x: 0; y: 0 }
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 24
        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "paperclip"
            size: 64
            color: Theme.palette.accent
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Localizer.text("Drop file to add attachment")
            font: Theme.largeTitle
            color: Theme.palette.text
        }
    }
}
