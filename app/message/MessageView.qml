import QtQuick
import QtQuick.Controls
import Tarnwick

// One message of a channel's history. An ordinary message or reply shows the author's avatar, name,
// badge and times above its text, or, continuing the message before (`shrunk`), only the time of day
// while the pointer is over it; a reply has the preview of the message it answers above it; any
// other kind of message is its system line alone. Every row has the same context menu, and is lit
// while the history highlights it.
Item {
    id: root
    // The history's std::shared_ptr<const ambrell::Message>.
    property var message
    property bool shrunk: false
    // The message the history highlights ("" for none).
    property string highlightedID
    // The signed-in user ("" while the session does not know it).
    property string currentUserID
    property ServerContext serverContext: UIState.serverCtx

    // A click on the reply preview, with the id of the message it quotes.
    signal quoteClicked(string messageID)
    // The menu's Reply.
    signal replyRequested()

    readonly property var row: MessageContent.row(message, shrunk)
    readonly property bool hovered: hover.hovered
    // The context menu, made at its first opening: most rows never open theirs.
    property MessageContextMenu menu: null
    readonly property real lineSpacing: 4

    function openMenu(x, y) {
        if (!menu) menu = menuComponent.createObject(root)
        menu.show(x, y)
    }

    implicitHeight: column.implicitHeight + lineSpacing

    Rectangle {
        objectName: "highlight"
        anchors.fill: parent
        color: Theme.palette.accent
        opacity: root.highlightedID !== "" && root.highlightedID === root.row.id ? 0.2 : 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InQuad } }
    }

    HoverHandler { id: hover }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (point) => root.openMenu(point.position.x, point.position.y)
    }

    Column {
        id: column
        y: root.lineSpacing / 2
        width: root.width - 32
        spacing: 6

        // Only a reply has its preview made at all.
        Loader {
            active: root.row.isReply
            visible: active
            width: column.width
            sourceComponent: Item {
                implicitHeight: reference.implicitHeight
                ReferenceMessageView {
                    id: reference
                    objectName: "reference"
                    width: parent.width
                    preview: root.row.reference
                    referencedMessage: root.row.referencedMessage
                    currentUserID: root.currentUserID
                    serverContext: root.serverContext
                }
                TapHandler {
                    onTapped: if (root.row.referencedID !== "") root.quoteClicked(root.row.referencedID)
                }
            }
        }

        Loader {
            width: column.width
            sourceComponent: root.row.isAction ? actionBody : defaultBody
        }
    }

    Component {
        id: actionBody
        Item {
            implicitHeight: action.implicitHeight
            ActionMessageView {
                id: action
                objectName: "actionLine"
                width: parent.width
                message: root.message
                currentUserID: root.currentUserID
                mini: false
            }
        }
    }

    Component {
        id: defaultBody
        Row {
            spacing: 16

            // A full row's avatar, or a continuation's time of day.
            Loader {
                width: 40
                height: root.row.isCompact ? 22 : 40
                sourceComponent: root.row.isCompact ? hoverTime : avatar
            }

            Column {
                width: column.width - 56
                spacing: root.lineSpacing

                // Only a full row has its header made.
                Loader {
                    active: root.row.isHeader
                    visible: active
                    sourceComponent: Row {
                        objectName: "header"
                        spacing: 6
                        Text {
                            objectName: "authorName"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.row.authorName
                            textFormat: Text.PlainText
                            font.family: Theme.body.family
                            font.pixelSize: 15
                            font.weight: Font.Medium
                            color: Theme.palette.text
                        }
                        Loader {
                            anchors.verticalCenter: parent.verticalCenter
                            active: root.row.badgeShown
                            visible: active
                            sourceComponent: NonUserBadge {
                                objectName: "authorBadge"
                                flags: root.row.badgeFlags
                                isWebhook: root.row.isWebhook
                            }
                        }
                        Repeater {
                            model: root.row.edited
                                   ? [root.row.sentDate, Localizer.text("message.edited"), root.row.editedTime]
                                   : [root.row.sentDate]
                            Text {
                                required property string modelData
                                objectName: "headerTime"
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData
                                textFormat: Text.PlainText
                                font.family: Theme.body.family
                                font.pixelSize: 12
                                color: Theme.palette.text
                                opacity: 0.5
                            }
                        }
                    }
                }

                DefaultMessageView {
                    width: parent.width
                    row: root.row
                    message: root.message
                }
            }
        }
    }

    Component {
        id: avatar
        UserAvatarView {
            objectName: "avatar"
            user: root.row.author
            guildID: root.serverContext ? root.serverContext.guildID : ""
            webhookID: root.row.webhookID
            size: 40
            serverContext: root.serverContext
        }
    }

    Component {
        id: hoverTime
        Text {
            objectName: "hoverTime"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: root.row.sentTime
            textFormat: Text.PlainText
            font.family: "monospace"
            font.pixelSize: 8
            font.weight: Font.DemiBold
            color: Theme.palette.text
            opacity: root.hovered ? 0.5 : 0
        }
    }

    Component {
        id: menuComponent
        MessageContextMenu {
            message: root.message
            currentUserID: root.currentUserID
            serverContext: root.serverContext
            onReplyChosen: root.replyRequested()
        }
    }
}
