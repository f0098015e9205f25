import QtQuick
import QtQuick.Layouts
import Tarnwick

// A row of the credits page: a symbol in a frame 36 wide beside a wrapping text, both centred
// vertically.
Item {
    id: root
    property string symbol
    property real symbolSize: 36
    property color symbolColour: Theme.palette.text
    // A localisation key.
    property string text
    property real textBottomPadding: 0

    Layout.fillWidth: true
    implicitHeight: Math.max(36, label.implicitHeight + textBottomPadding)

    SymbolIcon {
        x: (36 - width) / 2
        anchors.verticalCenter: parent.verticalCenter
        name: root.symbol
        size: root.symbolSize
        color: root.symbolColour
    }
    Text {
        id: label
        x: 44
        width: root.width - x
        y: (root.height - root.textBottomPadding - height) / 2
        wrapMode: Text.Wrap
        font: Theme.body
        color: Theme.palette.text
        text: Localizer.text(root.text)
    }
}
