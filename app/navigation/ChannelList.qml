import QtQuick
import QtQuick.Controls
import Tarnwick

// The guild pane's list of channels (or conversations): section headers in upper case, channel
// rows with 1 point above and below, and the unread dot at the leading edge of a row.
ListView {
    id: root
    required property ChannelListModel channels

    implicitWidth: 240
    model: root.channels
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    topMargin: 4
    bottomMargin: 8
    ScrollBar.vertical: ScrollBar {}

    delegate: Item {
        id: row
        required property int kind
        required property string channelID
        required property string title
        required property string icon
        required property bool selected
        required property bool unread
        required property bool groupPicture
        required property url avatarURL
        required property string presence
        required property int memberCount
        required property bool first

        width: ListView.view.width
        implicitHeight: row.kind === ChannelRowKind.Header ? header.implicitHeight : button.implicitHeight + 2
        height: implicitHeight

        Text {
            id: header
            visible: row.kind === ChannelRowKind.Header
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 12 + 8
            anchors.rightMargin: 8
            // From a role, not from the row's index: the list changes a row's index while it takes
            // rows out, and a row that changes its height then is laid out at once, in the middle of
            // that; the rows it lets go of then are never destroyed and stay drawn under the list.
            topPadding: row.first ? 6 : 14
            bottomPadding: 4
            text: row.title
            textFormat: Text.PlainText
            font.family: Theme.caption.family
            font.pixelSize: Theme.caption.pixelSize
            font.weight: Font.Bold
            font.capitalization: Font.AllUppercase
            color: Theme.palette.secondaryText
            elide: Text.ElideRight
        }
        Rectangle {
            objectName: "unreadDot"
            visible: row.kind !== ChannelRowKind.Header && row.unread
            x: 2
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 4
            color: Theme.palette.text
        }
        Loader {
            id: button
            active: row.kind !== ChannelRowKind.Header
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 12
            anchors.rightMargin: 8
            y: 1
            sourceComponent: ChannelButton {
                kind: row.kind
                title: row.title
                channelIcon: row.icon
                selected: row.selected
                groupPicture: row.groupPicture
                avatarURL: row.avatarURL
                presence: row.presence
                memberCount: row.memberCount
                onSelectChannel: root.channels.select(row.channelID)
            }
        }
    }
}
