import QtQuick
import QtQuick.Controls
import Tarnwick

// The application's flat, rounded action button. `prominent` takes the accent colour, `outlined`
// stays clear with a border until hovered, `textual` is a text-like button (narrow padding, no
// border), `customBase` a colour of the caller's; `destructive` makes it red. An optional `symbol`
// (a SymbolIcon name) goes before the text.
Button {
    id: root
    property bool prominent: false
    property bool outlined: false
    property bool textual: false
    property var customBase: undefined
    property int controlSize: ControlSize.Regular
    property bool destructive: false
    property string symbol: ""
    // Where the label sits when the button is wider than it: Qt.AlignHCenter or Qt.AlignLeft.
    property int labelAlignment: Qt.AlignHCenter

    hoverEnabled: true
    horizontalPadding: style.horizontalPadding
    verticalPadding: 0
    implicitHeight: style.height
    implicitWidth: Math.max(style.minimumWidth, implicitContentWidth + leftPadding + rightPadding)
    font.family: Theme.body.family
    font.pixelSize: style.fontPixelSize
    font.weight: Font.Medium

    FlatButtonStyle {
        id: style
        themePalette: Theme.palette
        prominent: root.prominent
        outlined: root.outlined
        textual: root.textual
        customBase: root.customBase
        controlSize: root.controlSize
        destructive: root.destructive
        enabled: root.enabled
        hovered: root.hovered
        pressed: root.down
    }

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
        Row {
            id: label
            spacing: 6
            anchors.verticalCenter: parent.verticalCenter
            x: root.labelAlignment === Qt.AlignLeft ? 0 : (parent.width - width) / 2
            SymbolIcon {
                visible: root.symbol !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: root.symbol
                size: root.font.pixelSize
                color: labelText.color
            }
            Text {
                id: labelText
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                textFormat: Text.PlainText
                font: root.font
                color: style.foreground
                elide: Text.ElideRight
                Behavior on color { ColorAnimation { duration: 170; easing.type: Easing.OutQuad } }
            }
        }
    }

    background: Rectangle {
        radius: 4
        color: style.background
        border.width: 1
        border.color: style.border
        Behavior on color { ColorAnimation { duration: 170; easing.type: Easing.OutQuad } }
        Behavior on border.color { ColorAnimation { duration: 170; easing.type: Easing.OutQuad } }
    }
}
