import QtQuick
import Tarnwick

// One message of the history with what stands above it, from the top: the day divider, then the
// unread divider or the gap that starts a new group, then the message. The message shows its author
// (not in a continuation) and its text, tinted when it mentions the signed-in user and lit for a
// moment after a click on a quote of it.
Column {
    id: root
    required property string messageID
    required property string authorName
    required property string content
    required property bool shrunk
    required property bool unreadDivider
    required property int gap
    required property bool dayDivider
    required property string dayText
    required property bool mentioned
    // The id of the message the history highlights, if any.
    property string highlightedID

    Item {
        visible: root.dayDivider
        width: root.width
        height: 16 + dayDivider.implicitHeight
        DayDividerView {
            id: dayDivider
            objectName: "dayDivider"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            text: root.dayText
        }
    }
    UnreadDivider {
        objectName: "unreadDivider"
        visible: root.unreadDivider
        x: 16
        width: root.width - 32
    }
    Item {
        objectName: "groupGap"
        visible: root.gap > 0
        width: root.width
        height: root.gap
    }
    Rectangle {
        objectName: "messageRow"
        width: root.width
        height: body.implicitHeight + 4
        color: root.highlightedID === root.messageID ? Theme.palette.selection
               : root.mentioned ? Theme.palette.mention : "transparent"
        Behavior on color { ColorAnimation { duration: 150 } }

        Column {
            id: body
            x: 16
            y: 2
            width: parent.width - 32
            spacing: 2
            Text {
                objectName: "messageAuthor"
                visible: !root.shrunk
                width: parent.width
                text: root.authorName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.headline
                color: Theme.palette.text
            }
            Text {
                objectName: "messageContent"
                width: parent.width
                text: root.content
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.body
                color: Theme.palette.text
            }
        }
    }
}
