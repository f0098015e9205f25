import QtQuick
import QtQuick.Controls
import Tarnwick

// A sticker pack in the sticker popover: its banner, a back arrow to the sticker's details, its name
// and number of stickers, its description, and its stickers three a row, each moving while the
// pointer is over it; under them the name of the sticker under the pointer, else the notice that the
// subscription is needed to send them.
Column {
    id: root
    // MessageStickerModel.pack.
    property var pack
    // The index of the sticker under the pointer, or undefined.
    property var stickerHovered: undefined
    readonly property bool listHovered: gridHover.hovered

    signal back()

    width: 360

    Item {
        objectName: "banner"
        visible: root.pack.hasBanner
        width: root.width
        height: visible ? 100 : 0
        clip: true
        RemoteImage {
            id: banner
            anchors.fill: parent
            url: root.pack.banner
        }
        BusyIndicator {
            anchors.centerIn: parent
            running: banner.phase !== RemoteImage.Success
            visible: running
        }
    }

    Column {
        width: root.width
        padding: 14
        spacing: 8

        Row {
            width: parent.width - 28
            spacing: 15
            FlatButton {
                objectName: "packBack"
                anchors.verticalCenter: parent.verticalCenter
                textual: true
                controlSize: ControlSize.Large
                symbol: "arrow.left"
                onClicked: root.back()
            }
            Text {
                objectName: "packName"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - x - count.width - parent.spacing
                text: root.pack.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.title.family
                font.pixelSize: Theme.title.pixelSize
                font.weight: Font.Bold
                color: Theme.palette.text
            }
            Row {
                id: count
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                opacity: 0.7
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "square.on.square"
                    size: 14
                }
                // The key begins with a symbol glyph of the platform's font (U+100405), which our
                // fonts lack: the symbol before it stands in for it.
                Text {
                    objectName: "packCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: Localizer.format("􀐅 x%lld", [root.pack.count])
                    textFormat: Text.PlainText
                    font.family: Theme.body.family
                    font.pixelSize: 16
                    color: Theme.palette.text
                }
            }
        }

        HorizontalDividerView { width: parent.width - 28 }

        Text {
            objectName: "packDescription"
            width: parent.width - 28
            text: root.pack.description
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.body
            color: Theme.palette.text
        }

        ListView {
            id: grid
            objectName: "packGrid"
            width: parent.width - 28
            height: 320
            clip: true
            model: root.pack.rows
            HoverHandler { id: gridHover }
            delegate: Row {
                id: gridRow
                required property var modelData
                width: grid.width
                spacing: (width - 3 * 95) / 2
                Repeater {
                    model: gridRow.modelData
                    StickerItemView {
                        required property int modelData
                        objectName: "packSticker"
                        sticker: root.pack.stickers[modelData]
                        size: 95
                        play: StickerPlayCondition.OnHover
                        scale: StickerDisplay.cellScale(modelData, root.stickerHovered)
                        opacity: StickerDisplay.cellOpacity(modelData, root.stickerHovered)
                        Behavior on scale { NumberAnimation { duration: 100; easing.type: Easing.OutQuad } }
                        Behavior on opacity { NumberAnimation { duration: 100; easing.type: Easing.OutQuad } }
                        HoverHandler {
                            onHoveredChanged: {
                                if (hovered) root.stickerHovered = parent.modelData
                                else if (root.stickerHovered === parent.modelData) root.stickerHovered = undefined
                            }
                        }
                    }
                }
            }
        }

        Item {
            width: parent.width - 28
            height: 30
            Text {
                objectName: "hoveredStickerName"
                anchors.verticalCenter: parent.verticalCenter
                opacity: root.listHovered ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 100 } }
                text: root.stickerHovered !== undefined ? root.pack.names[root.stickerHovered] : ""
                textFormat: Text.PlainText
                font: Theme.title3
                color: Theme.palette.text
            }
            Row {
                objectName: "nitroNotice"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: 8
                opacity: root.listHovered ? 0 : 1
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 100 } }
                Image {
                    id: nitro
                    anchors.verticalCenter: parent.verticalCenter
                    source: "qrc:/images/NitroSubscriber.svg"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - nitro.width - parent.spacing
                    text: Localizer.text("You need a Nitro subscription to send stickers from this pack.")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.caption
                    color: Theme.palette.text
                }
            }
        }
    }
}
