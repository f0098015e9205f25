import QtQuick
import Tarnwick

// One message of the history with what stands above it, from the top: the day divider, then the
// unread divider or the gap that starts a new group, then the message row, tinted when it mentions
// the signed-in user and lit for a moment after a click on a quote of it.
Rectangle {
    id: root
    required property var message
    required property string messageID
    required property bool shrunk
    required property bool unreadDivider
    required property int gap
    required property bool dayDivider
    required property string dayText
    required property bool mentioned
    // The id of the message the history highlights, if any.
    property string highlightedID
    property string currentUserID

    // The characters of text the row lays out.
    required property int textLength

    // Drawn without a GPU, each frame walks every piece of text the shown rows hold, and a long row
    // of dense rich text holds a thousand: such a row is drawn once into a picture of its own, which
    // the frames then copy. A short row draws faster than its picture is copied, and a row taller
    // than this stays as it is, for the memory its picture would take.
    layer.enabled: GraphicsInfo.api === GraphicsInfo.Software && textLength > 1000 && height <= 2048
    // That picture has no transparency on a display of 24 bits, the usual depth: the row is drawn
    // on the colour the history stands on.
    color: layer.enabled ? Theme.palette.window : "transparent"
    implicitHeight: parts.implicitHeight

    // The row's Reply, and a click on its quote of another message.
    signal replyRequested()
    signal quoteClicked(string messageID)

    Column {
        id: parts
        width: root.width

        // The dividers stand above few rows; only those rows make them.
        Loader {
            active: root.dayDivider || root.unreadDivider
            visible: active
            width: root.width
            sourceComponent: Column {
                Loader {
                    active: root.dayDivider
                    visible: active
                    width: root.width
                    sourceComponent: Item {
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
                }
                Loader {
                    active: root.unreadDivider
                    visible: active
                    x: 16
                    width: root.width - 32
                    sourceComponent: UnreadDivider { objectName: "unreadDivider" }
                }
            }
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
            height: row.implicitHeight
            color: root.mentioned ? Theme.palette.mention : "transparent"

            MessageView {
                id: row
                x: 16
                width: parent.width - 16
                message: root.message
                shrunk: root.shrunk
                highlightedID: root.highlightedID
                currentUserID: root.currentUserID
                onReplyRequested: root.replyRequested()
                onQuoteClicked: (messageID) => root.quoteClicked(messageID)
            }
        }
    }
}
