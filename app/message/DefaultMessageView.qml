import QtQuick
import Tarnwick

// The body of an ordinary message or reply: its text as markdown (at 48 points when it is emoji
// alone, with the compact edited marker at its end in a continuation row), then its stickers,
// attachments and embeds, in order.
Column {
    id: root
    // The row's MessageRowData, and its message (the history's shared message) for the attachments.
    property var row
    property var message

    spacing: 4

    MarkdownText {
        objectName: "messageText"
        visible: root.row.textShown
        width: root.width
        markdown: root.row.text
        font.family: Theme.body.family
        font.pixelSize: root.row.textPixelSize
        appendedHtml: root.row.editedMarker
                      ? Markdown.plainRun(Localizer.text("message.edited.shrunk"), 8, true,
                                          Qt.rgba(Theme.palette.text.r, Theme.palette.text.g, Theme.palette.text.b, 0.4))
                      : ""
    }

    // Most messages have no media: only those that have make its place.
    Loader {
        active: root.row.hasMedia
        visible: active
        width: root.width
        sourceComponent: Column {
            spacing: root.spacing

            Repeater {
                model: root.row.stickers
                MessageStickerView {
                    required property var modelData
                    sticker: modelData
                }
            }

            Repeater {
                model: MediaDisplay.attachmentItems(root.message)
                AttachmentView {
                    required property var modelData
                    objectName: "attachment"
                    attachment: modelData
                }
            }

            Repeater {
                model: root.row.embeds
                EmbedView {
                    required property var modelData
                    width: root.width
                    embed: modelData
                }
            }
        }
    }
}
