import QtQuick
import Tarnwick

// Holds a vector animation at a fixed size, centred, whatever size the host itself is given: the
// animation is drawn at `animationWidth` × `animationHeight`, whole and with its proportions kept
// (a wide one at full width, centred vertically). `animationView` is the player, for its loop mode
// and play state. Without an animation the host still takes its place and shows nothing.
Item {
    id: root
    property real animationWidth
    property real animationHeight
    readonly property alias animationView: player

    implicitWidth: animationWidth
    implicitHeight: animationHeight

    VectorAnimationView {
        id: player
        anchors.centerIn: parent
        width: root.animationWidth
        height: root.animationHeight
    }
}
