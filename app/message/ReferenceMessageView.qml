import QtQuick
import QtQuick.Shapes
import Tarnwick

// The one-line preview above a reply: a curved connector from the reply's avatar, then the answered
// message's small avatar, username, badge and the first line of its text (or its system line, or
// "message.gone" when the service did not include it). The row makes it clickable.
Item {
    id: root
    // The row's ReferencePreview, and the answered message for its system line.
    property var preview
    property var referencedMessage
    property string currentUserID
    property ServerContext serverContext: UIState.serverCtx

    implicitHeight: Math.max(connector.height, content.implicitHeight)

    // The connector's frame is 60 by 20 at 8 points from the top; the content starts 30 points into it.
    Shape {
        id: connector
        x: 20
        width: 30
        height: 16
        ShapePath {
            strokeColor: Qt.rgba(Theme.palette.gray.r, Theme.palette.gray.g, Theme.palette.gray.b, 0.4)
            strokeWidth: 2
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            startX: 1; startY: 28
            PathLine { x: 1; y: 13 }
            PathArc { x: 6; y: 8; radiusX: 5; radiusY: 5 }
            PathLine { x: 30; y: 8 }
        }
    }

    Row {
        id: content
        x: connector.x + connector.width + 4
        width: root.width - x
        spacing: 4

        Loader {
            active: root.preview.isQuote
            visible: active
            sourceComponent: Row {
                spacing: 4
                UserAvatarView {
                    objectName: "quotedAvatar"
                    anchors.verticalCenter: parent.verticalCenter
                    user: root.preview.author
                    guildID: root.serverContext ? root.serverContext.guildID : ""
                    webhookID: root.preview.webhookID
                    size: 16
                    serverContext: root.serverContext
                }
                Text {
                    objectName: "quotedName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.preview.username
                    textFormat: Text.PlainText
                    font.family: Theme.body.family
                    font.pixelSize: 14
                    color: Theme.palette.text
                    opacity: 0.9
                }
                NonUserBadge {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.preview.badgeShown
                    flags: root.preview.badgeFlags
                    isWebhook: root.preview.isWebhook
                }
                // One line of the text; the rest is cut off.
                Item {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.preview.text !== ""
                    width: Math.min(quotedText.implicitWidth, Math.max(0, content.width - x))
                    height: quotedText.implicitHeight
                    clip: true
                    MarkdownText {
                        id: quotedText
                        objectName: "quotedText"
                        wrapMode: TextEdit.NoWrap
                        markdown: root.preview.text
                        font.family: Theme.body.family
                        font.pixelSize: 14
                        opacity: 0.75
                    }
                }
                Text {
                    objectName: "attachmentNote"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.preview.attachmentNote
                    text: Localizer.text("message.reply.attachment")
                    textFormat: Text.PlainText
                    font.family: Theme.body.family
                    font.pixelSize: 14
                    font.italic: true
                    color: Theme.palette.text
                    opacity: 0.75
                }
                SymbolIcon {
                    objectName: "photoSymbol"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.preview.photoSymbol
                    name: "photo.fill"
                    size: 16
                    opacity: 0.75
                }
            }
        }

        Loader {
            active: root.preview.isAction
            visible: active
            width: active ? content.width : 0
            sourceComponent: ActionMessageView {
                objectName: "quotedAction"
                message: root.referencedMessage
                currentUserID: root.currentUserID
                mini: true
            }
        }

        Loader {
            active: root.preview.isGone
            visible: active
            sourceComponent: Row {
                spacing: 4
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrowshape.turn.up.left.circle.fill"
                    size: 16
                }
                Text {
                    objectName: "messageGone"
                    anchors.verticalCenter: parent.verticalCenter
                    text: Localizer.text("message.gone")
                    textFormat: Text.PlainText
                    font.family: Theme.body.family
                    font.pixelSize: 14
                    font.italic: true
                    color: Theme.palette.text
                    opacity: 0.75
                }
            }
        }
    }
}
