import QtQuick
import QtQuick.Controls
import Tarnwick

// A settings slider in the window's colours: the filled part in the accent colour.
Slider {
    id: control
    implicitHeight: 22
    hoverEnabled: true

    background: Rectangle {
        x: control.leftPadding
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: control.availableWidth
        height: 4
        radius: 2
        color: Theme.palette.control
        border.width: 1
        border.color: Theme.palette.separator

        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: Theme.palette.accent
        }
    }
    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: 16
        height: 16
        radius: 8
        color: "white"
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.2)
    }
    Pointable {}
}
