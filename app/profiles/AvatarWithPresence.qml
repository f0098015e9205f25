import QtQuick
import QtQuick.Controls
import Tarnwick

// A user's avatar as a circle with the presence badge on its lower-right rim, cut out of it. The
// view lays out as S × S for its control size; the badge reaches a few points past that corner.
// Animated avatars ("a_" file names) play only when `animate`.
Item {
    id: root
    property url avatarURL
    // "online", "idle", "dnd", "offline" or "invisible"; anything else shows as offline.
    property string presence: "offline"
    property bool animate: false
    property int controlSize: AvatarPresenceCanvas.Regular

    readonly property var imageChoice: ProfileDisplay.avatarImage(root.avatarURL, root.animate)

    implicitWidth: canvas.side
    implicitHeight: canvas.side

    // The pictures are drawn by the canvas, under its badge.
    RemoteImage {
        id: still
        visible: false
        width: canvas.side
        height: canvas.side
        url: root.imageChoice.animated ? "" : root.imageChoice.url
    }
    RemoteAnimatedImage {
        id: animated
        visible: false
        width: canvas.side
        height: canvas.side
        url: root.imageChoice.animated ? root.imageChoice.url : ""
        animating: true
        resetWhenNotAnimating: false
    }

    AvatarPresenceCanvas {
        id: canvas
        objectName: "avatarCanvas"
        width: Math.max(side, badgeOffset + badgeDiameter)
        height: width
        controlSize: root.controlSize
        presence: root.presence
        source: root.imageChoice.animated ? animated : still

        fill: styleFill
        ring: styleRing
        crescent: styleCrescent
        bar: styleBar
        Behavior on fill { ColorAnimation { duration: 350; easing.type: Easing.InOutQuad } }
        Behavior on ring { NumberAnimation { duration: 350; easing.type: Easing.InOutQuad } }
        Behavior on crescent { NumberAnimation { duration: 350; easing.type: Easing.OutQuad } }
        Behavior on bar { NumberAnimation { duration: 350; easing.type: Easing.InOutQuad } }

        HoverHandler {
            id: hover
        }
        ToolTip.visible: hover.hovered && canvas.badgeContains(hover.point.position.x, hover.point.position.y)
        ToolTip.text: Localizer.text(canvas.helpKey)
        ToolTip.delay: 500
    }
}
