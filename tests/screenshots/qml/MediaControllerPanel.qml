import QtQuick
import Tarnwick

// The media controller as its popover shows it.
Rectangle {
    color: Theme.palette.window

    Rectangle {
        x: 16
        y: 16
        width: panel.implicitWidth
        height: panel.implicitHeight
        radius: 10
        color: Theme.palette.elevated
        border.width: 1
        border.color: Theme.palette.separator
        MediaControllerView { id: panel; anchors.fill: parent }
    }
}
