import QtQuick
import QtQuick.Layouts
import Tarnwick

// A 1 px separator line, as wide as its container lets it be.
Rectangle {
    implicitHeight: 1
    Layout.fillWidth: true
    color: Theme.palette.separator
}
