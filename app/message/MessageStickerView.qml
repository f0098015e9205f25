import QtQuick
import QtQuick.Controls
import Tarnwick

// A sticker under a message, 160 points square. A click opens (or closes) a popover beside it with
// the sticker large, its name and description and, for a sticker of a pack, the way to that pack;
// "Loading sticker..." until the sticker's record has arrived.
AbstractButton {
    id: root
    // An ambrell::StickerItem.
    property var sticker
    readonly property alias popoverModel: popoverModel
    // The popover, made at the first click: most stickers are never clicked.
    property Popup popover: null

    width: 160
    height: 160
    padding: 0
    contentItem: StickerItemView {
        sticker: root.sticker
        size: 160
        play: StickerPlayCondition.UseDefault
    }
    onClicked: popoverModel.click()
    Pointable {}

    MessageStickerModel {
        id: popoverModel
        sticker: root.sticker
        onInfoShowChanged: {
            if (infoShow) {
                if (!root.popover) root.popover = popoverComponent.createObject(root)
                root.popover.open()
            } else if (root.popover) {
                root.popover.close()
            }
        }
    }

    Component {
        id: popoverComponent
        Popup {
            objectName: "stickerPopover"
            x: root.width + 8
            y: 0
            padding: 0
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
            onClosed: popoverModel.infoShow = false
            background: Rectangle {
                radius: 8
                color: Theme.palette.elevated
                border.color: Theme.palette.separator
            }

            contentItem: Loader {
                sourceComponent: {
                    switch (popoverModel.page) {
                    case MessageStickerModel.Loading: return loadingPage
                    case MessageStickerModel.Details: return detailsPage
                    case MessageStickerModel.Pack: return packPage
                    default: return null
                    }
                }
            }
        }
    }

    Component {
        id: loadingPage
        Column {
            objectName: "stickerLoadingPage"
            padding: 14
            spacing: 14
            width: 268
            Text {
                text: Localizer.text("Loading sticker...")
                textFormat: Text.PlainText
                font: Theme.headline
                color: Theme.palette.text
            }
            ProgressBar {
                width: 240
                indeterminate: true
                palette.highlight: Theme.palette.accent
            }
        }
    }

    Component {
        id: detailsPage
        Column {
            objectName: "stickerDetailsPage"
            padding: 14
            spacing: 14
            width: 268
            StickerItemView {
                sticker: root.sticker
                size: 240
                play: StickerPlayCondition.Always
            }
            HorizontalDividerView { width: 240 }
            Text {
                objectName: "stickerName"
                width: 240
                text: popoverModel.name
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.title2.family
                font.pixelSize: Theme.title2.pixelSize
                font.weight: Font.Bold
                color: Theme.palette.text
            }
            // Drawn 8 points closer to the name than the page's spacing.
            Item {
                visible: popoverModel.hasDescription
                width: 240
                height: description.implicitHeight - 8
                Text {
                    id: description
                    objectName: "stickerDescription"
                    y: -8
                    width: parent.width
                    text: popoverModel.description
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.body
                    color: Theme.palette.text
                }
            }
            Text {
                objectName: "apngNote"
                visible: popoverModel.isAnimatedPNG
                width: 240
                text: Localizer.text("Sorry, aPNG stickers can't be played (yet)")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.caption
                color: Theme.palette.text
            }
            FlatButton {
                objectName: "viewPackButton"
                visible: popoverModel.offersPack
                width: 240
                prominent: true
                controlSize: ControlSize.Small
                symbol: "square.on.square"
                text: Localizer.text("View Sticker Pack")
                onClicked: popoverModel.viewPack()
            }
        }
    }

    Component {
        id: packPage
        StickerPackView {
            pack: popoverModel.pack
            onBack: popoverModel.packPresenting = false
        }
    }
}
