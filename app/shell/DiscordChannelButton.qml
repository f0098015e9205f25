import QtQuick
import QtQuick.Controls
import Tarnwick

// One row of the channel list or the direct-message list. The caller gives the row's content as
// `contentItem` and colours it with `foreground`; without one the row shows its text.
Button {
    id: root
    property bool isSelected: false
    property int controlSize: ControlSize.Regular
    readonly property color foreground: style.foreground

    hoverEnabled: true
    flat: true
    horizontalPadding: 2
    verticalPadding: 0
    implicitHeight: style.height
    font.family: Theme.body.family
    font.pixelSize: 15

    DiscordChannelButtonStyle {
        id: style
        themePalette: Theme.palette
        isSelected: root.isSelected
        hovered: root.hovered
        controlSize: root.controlSize
    }

    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: root.foreground
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        radius: 5
        color: style.background
    }
}
