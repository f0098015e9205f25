import QtQuick
import Tarnwick

// The sidebar's bottom with the current user's footer, for its popover and sheets.
Rectangle {
    id: root
    readonly property alias footer: footer
    color: Theme.palette.window

    Rectangle {
        width: 240
        height: parent.height
        color: Theme.palette.sidebar

        CurrentUserFooter {
            id: footer
            width: parent.width
            anchors.bottom: parent.bottom
        }
    }
}
