import QtQuick
import Tarnwick

// The credits page as the settings window shows it: padded, on the window's colour.
Rectangle {
    color: Theme.palette.window

    CreditsView {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
    }
}
