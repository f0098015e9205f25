import QtQuick
import QtQuick.Layouts
import Tarnwick

// The row of a guild channel: the symbol of its kind, then its name.
DiscordChannelButton {
    id: root
    objectName: "guildChannelRow"
    property string channelIcon: "number"
    property string title

    text: root.title
    contentItem: Item {
        implicitHeight: label.implicitHeight + 10
        RowLayout {
            id: label
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            anchors.topMargin: 5
            anchors.bottomMargin: 5
            spacing: 6
            SymbolIcon {
                name: root.channelIcon
                color: root.foreground
                size: 16
            }
            Text {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                font: root.font
                color: root.foreground
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
