import QtQuick
import Tarnwick

// An embed as a card 400 to 520 points wide (never narrower, also in a narrower place), with the
// embed's colour as a band at its leading edge, and from the top: the author with its icon, the
// title, the description, the fields in rows, the image and the footer with its icon and date, each
// only when the embed has it. Names, the footer and the date are plain text; the title, description
// and field values markdown. Links open only http, https and mailto addresses.
Item {
    id: root
    // An EmbedDisplay.
    property var embed

    readonly property real cardWidth: Math.max(400, Math.min(520, width))

    implicitWidth: cardWidth
    implicitHeight: column.implicitHeight + 20

    Rectangle {
        objectName: "card"
        width: root.cardWidth
        height: root.implicitHeight
        radius: 6
        color: Theme.palette.surface
        border.color: Theme.palette.separator
    }
    // A capsule 8 wide cut to its leading half: rounded at its leading corners, straight inside.
    Item {
        objectName: "strip"
        visible: root.embed.hasStrip
        width: 4
        height: root.implicitHeight
        clip: true
        Rectangle {
            width: 8
            height: parent.height
            radius: 4
            color: root.embed.stripColor
        }
    }

    Column {
        id: column
        x: 10
        y: 10
        width: root.cardWidth - 20
        spacing: 8

        // The author, the image and the footer are made only for an embed that has them.
        Loader {
            active: root.embed.hasAuthor
            visible: active
            sourceComponent: Row {
                objectName: "author"
                spacing: 8
                EmbedIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.embed.hasAuthorIcon
                    url: root.embed.authorIcon
                    side: 24
                }
                EmbedLinkText {
                    anchors.verticalCenter: parent.verticalCenter
                    objectName: "authorName"
                    text: root.embed.authorName
                    link: root.embed.authorLink
                    linkColor: Theme.palette.text
                    font: Theme.headline
                }
            }
        }

        MarkdownText {
            objectName: "title"
            visible: root.embed.hasTitle
            width: column.width
            markdown: root.embed.title
            font: Theme.title3
            color: root.embed.titleLink.toString() !== "" ? Theme.palette.link : Theme.palette.text
            selectByMouse: false
            TapHandler {
                enabled: root.embed.titleLink.toString() !== ""
                onTapped: Markdown.openLink(root.embed.titleLink.toString())
            }
            HoverHandler {
                enabled: root.embed.titleLink.toString() !== ""
                cursorShape: Qt.PointingHandCursor
            }
        }

        MarkdownText {
            objectName: "description"
            visible: root.embed.hasDescription
            width: column.width
            markdown: root.embed.description
            opacity: 0.9
        }

        Repeater {
            model: root.embed.fieldRows
            Row {
                id: fieldRow
                required property var modelData
                objectName: "fieldRow"
                width: column.width
                spacing: 5
                Repeater {
                    model: fieldRow.modelData
                    Column {
                        required property var modelData
                        width: (fieldRow.width - fieldRow.spacing * (fieldRow.modelData.length - 1)) / fieldRow.modelData.length
                        spacing: 2
                        TextEdit {
                            objectName: "fieldName"
                            width: parent.width
                            text: modelData.name
                            textFormat: TextEdit.PlainText
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.Wrap
                            font: Theme.headline
                            color: Theme.palette.text
                            selectionColor: Theme.palette.selection
                        }
                        MarkdownText {
                            objectName: "fieldValue"
                            width: parent.width
                            markdown: modelData.value
                            opacity: 0.9
                        }
                    }
                }
            }
        }

        Loader {
            active: root.embed.hasImage
            visible: active
            sourceComponent: AttachmentImage {
                objectName: "image"
                width: root.embed.imageWidth
                height: root.embed.imageHeight
                url: root.embed.imageUrl
            }
        }

        Loader {
            active: root.embed.hasFooter
            visible: active
            // A footer too long for its line wraps inside the card, between its icon and its date.
            sourceComponent: Row {
                objectName: "footer"
                spacing: 8
                EmbedIcon {
                    id: footerIcon
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.embed.hasFooterIcon
                    url: root.embed.footerIcon
                    side: 20
                }
                TextEdit {
                    objectName: "footerText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, column.width - (footerIcon.visible ? footerIcon.width + 8 : 0)
                                    - (footerDate.visible ? dot.implicitWidth + footerDate.implicitWidth + 16 : 0))
                    wrapMode: TextEdit.Wrap
                    text: root.embed.footerText
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    font.family: Theme.body.family
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Theme.palette.text
                    selectionColor: Theme.palette.selection
                }
                TextEdit {
                    id: dot
                    objectName: "footerText"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: footerDate.visible
                    text: "•"
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    font.family: Theme.title3.family
                    font.pixelSize: Theme.title3.pixelSize
                    font.weight: Theme.title3.weight
                    color: Theme.palette.text
                    selectionColor: Theme.palette.selection
                }
                TextEdit {
                    id: footerDate
                    objectName: "footerText"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.embed.footerDate !== ""
                    text: root.embed.footerDate
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    font.family: Theme.body.family
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Theme.palette.text
                    selectionColor: Theme.palette.selection
                }
            }
        }
    }
}
