import QtQuick
import Tarnwick

// A video attachment of a known size: its still (the proxy's picture of it) with a round play
// button; a click puts the player in the same `width` × `height` frame, playing at once. The player
// stays while the view lives; a view made anew shows the still again.
Item {
    id: root
    property string attachmentId
    property url url
    property url thumbnailURL
    readonly property bool started: playerLoader.active

    AttachmentImage {
        anchors.fill: parent
        visible: !root.started
        url: root.thumbnailURL
    }

    MediaSymbolButton {
        objectName: "playVideo"
        anchors.centerIn: parent
        visible: !root.started
        width: 56
        height: 56
        symbol: "play.fill"
        symbolSize: 28
        background: Rectangle {
            radius: width / 2
            color: Qt.rgba(Theme.palette.elevated.r, Theme.palette.elevated.g, Theme.palette.elevated.b, 0.85)
        }
        onClicked: playerLoader.active = true
    }

    Loader {
        id: playerLoader
        anchors.fill: parent
        active: false
        sourceComponent: MediaPlaybackView {
            objectName: "videoPlayer"
            radius: 8
            clip: true
            attachmentId: root.attachmentId
            url: root.url
        }
    }
}
