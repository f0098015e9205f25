import QtQuick
import QtQuick.Layouts
import Tarnwick

// The row of a conversation: the other user's avatar with presence (a group, or a user the session
// does not know, shows the group picture), its name, and under a group's name its member count.
DiscordChannelButton {
    id: root
    objectName: "conversationRow"
    property string title
    property bool groupPicture: true
    property url avatarURL
    property string presence: "offline"
    // A group's members; 0 for a one-to-one conversation.
    property int memberCount: 0

    text: root.title
    controlSize: ControlSize.Large
    contentItem: Item {
        implicitHeight: 32
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 6
            anchors.rightMargin: 6
            spacing: 8
            Item {
                implicitWidth: 32
                implicitHeight: 32
                AvatarWithPresence {
                    visible: !root.groupPicture
                    anchors.fill: parent
                    avatarURL: root.groupPicture ? "" : root.avatarURL
                    presence: root.presence
                    controlSize: AvatarPresenceCanvas.Small
                }
                Rectangle {
                    visible: root.groupPicture
                    anchors.fill: parent
                    radius: width / 2
                    color: "red"
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "person.2.fill"
                        color: "white"
                        size: 18
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    font: root.font
                    color: root.foreground
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    visible: root.memberCount > 0
                    text: Localizer.format("%lld dm.group.memberCount", [root.memberCount])
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: root.foreground
                    elide: Text.ElideRight
                }
            }
        }
    }
}
