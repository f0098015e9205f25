import QtQuick
import QtQuick.Controls
import Tarnwick

// A remote animated image filling its frame, playing without end while `animating`; when playing
// stops it keeps its frame, or shows the first one again when `resetWhenNotAnimating`. A spinner
// shows while the data arrives; a failed load shows nothing.
Item {
    id: root
    property url url
    property bool animating: true
    property bool resetWhenNotAnimating: false
    property real radius: 0
    readonly property int phase: animation.phase
    readonly property int currentFrame: animation.currentFrame
    readonly property bool playing: animation.playing

    RemoteAnimatedImage {
        id: animation
        anchors.fill: parent
        url: root.url
        animating: root.animating
        resetWhenNotAnimating: root.resetWhenNotAnimating
        radius: root.radius
    }
    BusyIndicator {
        anchors.centerIn: parent
        width: Math.min(32, root.width, root.height)
        height: width
        running: animation.phase === RemoteImage.Empty
        visible: running
    }
}
