import QtQuick
import Tarnwick

// One channel row of the channel list: a conversation's row or a guild channel's, by its kind.
// Pressing it selects the channel (`selectChannel`).
Item {
    id: root
    property int kind: ChannelRowKind.GuildChannel
    property string title
    property string channelIcon: "number"
    property bool selected: false
    property bool groupPicture: true
    property url avatarURL
    property string presence: "offline"
    property int memberCount: 0
    signal selectChannel()

    implicitHeight: loader.implicitHeight
    implicitWidth: loader.implicitWidth

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: root.kind === ChannelRowKind.Conversation ? conversation : guildChannel
    }
    Component {
        id: guildChannel
        GuildChButton {
            isSelected: root.selected
            title: root.title
            channelIcon: root.channelIcon
            onClicked: root.selectChannel()
        }
    }
    Component {
        id: conversation
        DMButton {
            isSelected: root.selected
            title: root.title
            groupPicture: root.groupPicture
            avatarURL: root.avatarURL
            presence: root.presence
            memberCount: root.memberCount
            onClicked: root.selectChannel()
        }
    }
}
