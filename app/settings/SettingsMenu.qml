import QtQuick
import QtQuick.Controls
import Tarnwick

// A pop-up menu of a settings row, its entries shown as written, in the window's colours.
ComboBox {
    id: control
    font: Theme.body
    implicitWidth: 130
    implicitHeight: 26
    hoverEnabled: true

    background: Rectangle {
        radius: 6
        color: control.hovered ? Theme.palette.hover : Theme.palette.control
        border.width: 1
        border.color: Theme.palette.separator
    }
    contentItem: Text {
        leftPadding: 10
        rightPadding: control.indicator.width + 6
        text: control.displayText
        textFormat: Text.PlainText
        font: control.font
        color: Theme.palette.text
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    indicator: SymbolIcon {
        x: control.width - width - 8
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron.left"
        rotation: -90
        size: 10
        color: Theme.palette.secondaryText
    }
    delegate: ItemDelegate {
        required property string modelData
        required property int index
        width: control.width
        highlighted: control.highlightedIndex === index
        contentItem: Text {
            text: modelData
            textFormat: Text.PlainText
            font: control.font
            color: Theme.palette.text
        }
        background: Rectangle { color: highlighted ? Theme.palette.selection : "transparent" }
    }
    popup.background: Rectangle {
        radius: 6
        color: Theme.palette.elevated
        border.width: 1
        border.color: Theme.palette.separator
    }
    Pointable {}
}
