import QtQuick
import Tarnwick

// A guild's small icon in a closed folder: its icon (animated while `animate`), or its initials.
Item {
    id: root
    property string name
    property string iconURL
    property bool animate: false

    implicitWidth: 16
    implicitHeight: 16

    readonly property int picture: ServerTileRules.picture(false, false, root.iconURL)

    AnimatedGifView {
        visible: root.picture === ServerTileRules.AnimatedIcon
        anchors.fill: parent
        url: visible ? ServerTileRules.animatedIconURL(root.iconURL) : ""
        animating: root.animate
        resetWhenNotAnimating: true
        radius: 8
    }
    BetterImageView {
        visible: root.picture === ServerTileRules.StillIcon
        anchors.fill: parent
        url: visible ? root.iconURL : ""
        radius: 8
    }
    Rectangle {
        visible: root.picture === ServerTileRules.Initials
        anchors.fill: parent
        radius: 8
        color: ServerTileRules.gray(0.15)
        Text {
            anchors.fill: parent
            text: ServerTileRules.initials(root.name)
            textFormat: Text.PlainText
            font.family: Theme.body.family
            font.pixelSize: 8
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 4
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 1
        }
    }
}
