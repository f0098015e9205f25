import QtQuick
import Tarnwick

// One sticker as a square of `size`: a still or animated PNG (its first frame), cut to rounded
// corners, or a vector animation that plays by `play` (StickerPlayCondition) and the setting
// "stickerAlwaysAnim"; the loading square until it is there, the error square when it cannot be
// shown. A vector sticker's document is asked for when its loading square comes on screen.
Item {
    id: root
    // An ambrell::StickerItem.
    property var sticker
    property real size: 160
    property int play: StickerPlayCondition.UseDefault
    readonly property alias itemModel: itemModel

    width: size
    height: size

    StickerItemModel {
        id: itemModel
        sticker: root.sticker
        condition: root.play
        alwaysAnimate: Preferences.stickerAlwaysAnim
    }

    Loader {
        anchors.fill: parent
        sourceComponent: itemModel.isVector ? vector : image
    }

    Component {
        id: image
        Item {
            // No address (an id that may not go into one): the error square, without a request.
            readonly property bool addressed: itemModel.url.toString() !== ""
            RemoteImage {
                id: picture
                objectName: "stickerImage"
                anchors.fill: parent
                url: itemModel.url
                radius: 7
            }
            StickerLoadingView {
                visible: parent.addressed && picture.phase === RemoteImage.Empty
                size: root.size
            }
            StickerErrorView {
                visible: !parent.addressed || picture.phase === RemoteImage.Failure
                size: root.size
            }
        }
    }

    Component {
        id: vector
        Item {
            VectorAnimationView {
                objectName: "stickerAnimation"
                anchors.fill: parent
                visible: opacity > 0
                opacity: itemModel.vectorPhase === StickerItemModel.Ready ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
                animationData: itemModel.document
                loopMode: VectorAnimationView.Loop
                play: itemModel.playing
                HoverHandler {
                    onHoveredChanged: itemModel.reportHover(hovered)
                }
            }
            Loader {
                active: itemModel.vectorPhase === StickerItemModel.Loading
                opacity: active ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
                sourceComponent: StickerLoadingView {
                    size: root.size
                    Component.onCompleted: itemModel.loadDocument()
                }
            }
            StickerErrorView {
                visible: itemModel.vectorPhase === StickerItemModel.Failed
                size: root.size
            }
        }
    }
}
