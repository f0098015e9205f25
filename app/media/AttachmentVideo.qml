import QtQuick
import Tarnwick

// A video attachment of a known size: its still (the proxy's picture of it) with a round play
// button; a click puts the player in the same `width` × `height` frame, playing at once. A view made
// anew for a video that was started (its row left the view and came back) shows the player again
// where the video stood, playing if it played.
Item {
    id: root
    property string attachmentId
    property url url
    property url thumbnailURL
    readonly property bool started: playerLoader.active
    readonly property string memoryKey: attachmentId !== "" ? attachmentId : url.toString()
    // Where the video stood when its earlier view went, read once as this one is made.
    readonly property bool resumes: InlineVideoMemory.started(memoryKey)
    readonly property real resumePosition: resumes ? InlineVideoMemory.position(memoryKey) : 0
    readonly property bool resumePlaying: resumes ? InlineVideoMemory.playing(memoryKey) : true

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
        active: root.resumes
        sourceComponent: MediaPlaybackView {
            objectName: "videoPlayer"
            radius: 8
            clip: true
            attachmentId: root.attachmentId
            url: root.url
            rememberAs: root.memoryKey
            startPosition: root.resumePosition
            autoPlay: root.resumePlaying
        }
    }
}
