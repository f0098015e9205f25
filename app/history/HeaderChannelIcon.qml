import QtQuick
import Tarnwick

// A white symbol on a round badge of its own colour.
Rectangle {
    property string iconName
    property real iconSize: 16
    property real size: 32

    width: size
    height: size
    radius: size / 2
    antialiasing: true

    SymbolIcon {
        anchors.centerIn: parent
        name: parent.iconName
        size: parent.iconSize
        color: "white"
    }
}
