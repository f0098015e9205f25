import QtQuick
import QtQuick.Controls
import QtMultimedia
import Tarnwick

// Plays one attachment's video or audio, from today's local copy of it (fetched first, with a
// spinner meanwhile), with our own controls: play/pause, the elapsed time, a seek slider and the
// length. Without `showsVideo` only the controls show. A file that cannot be fetched or played shows
// the warning symbol. Given `startPosition`, it begins there (playing with `autoPlay`, else paused on
// that frame); given `rememberAs`, where it stands when it goes is kept (InlineVideoMemory).
Rectangle {
    id: root
    property string attachmentId
    property url url
    property bool showsVideo: true
    property bool autoPlay: true
    // In milliseconds.
    property real startPosition: 0
    property string rememberAs: ""
    readonly property alias player: player
    readonly property alias copyPhase: copy.phase
    // Where the start stands: waiting for the copy to load, paused on the way to `startPosition`
    // until the player can seek, or done.
    property int startStage: 0

    function finishStart() {
        root.startStage = 2
        if (root.startPosition > 0) player.position = root.startPosition
        if (root.autoPlay) player.play()
    }

    // Qt Quick's software renderer cannot draw VideoOutput: there the frames come as pictures.
    readonly property bool framesAsPictures: GraphicsInfo.api === GraphicsInfo.Software

    color: showsVideo ? "black" : "transparent"

    Component.onCompleted: if (rememberAs !== "") InlineVideoMemory.follow(rememberAs, root, player)

    AttachmentCopy {
        id: copy
        attachmentId: root.attachmentId
        url: root.url
        Component.onCompleted: fetch()
    }

    MediaPlayer {
        id: player
        source: copy.localFile
        videoOutput: !root.showsVideo ? null : root.framesAsPictures ? pictures.videoSink : videoOutput
        audioOutput: AudioOutput {}
        // Started once the copy is loaded: asked to play before, the player has no file yet and
        // stays stopped. A later start first pauses the player on the file, which lets it seek, so
        // that it never plays from the beginning.
        onMediaStatusChanged: {
            if (root.startStage !== 0) return
            if (mediaStatus !== MediaPlayer.LoadedMedia && mediaStatus !== MediaPlayer.BufferedMedia) return
            if (root.startPosition <= 0) {
                root.finishStart()
                return
            }
            root.startStage = 1
            pause()
            if (seekable) root.finishStart()
        }
        onSeekableChanged: if (seekable && root.startStage === 1) root.finishStart()
    }

    VideoOutput {
        id: videoOutput
        anchors.fill: parent
        visible: root.showsVideo && !root.framesAsPictures
    }
    VideoFrameView {
        id: pictures
        objectName: "videoPictures"
        anchors.fill: parent
        visible: root.showsVideo && root.framesAsPictures
    }

    BusyIndicator {
        anchors.centerIn: parent
        width: Math.min(32, root.width, root.height)
        height: width
        running: copy.phase === AttachmentCopy.Loading
        visible: running
    }
    AttachmentError {
        objectName: "playbackError"
        anchors.fill: parent
        visible: copy.phase === AttachmentCopy.Failed || player.error !== MediaPlayer.NoError
    }

    Rectangle {
        id: controls
        objectName: "playbackControls"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 36
        color: root.showsVideo ? Qt.rgba(0, 0, 0, 0.55) : "transparent"
        visible: copy.phase === AttachmentCopy.Ready
        readonly property color foreground: root.showsVideo ? "white" : Theme.palette.text

        Row {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 8

            MediaSymbolButton {
                objectName: "playPause"
                anchors.verticalCenter: parent.verticalCenter
                symbol: player.playbackState === MediaPlayer.PlayingState ? "pause.fill" : "play.fill"
                symbolSize: 16
                color: controls.foreground
                onClicked: player.playbackState === MediaPlayer.PlayingState ? player.pause() : player.play()
            }
            Text {
                id: elapsed
                anchors.verticalCenter: parent.verticalCenter
                text: MediaDisplay.humanReadableTime(seek.pressed ? seek.value : player.position / 1000)
                color: controls.foreground
                font: Theme.caption
            }
            Slider {
                id: seek
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, parent.width - x - length.width - parent.spacing)
                from: 0
                to: Math.max(0, player.duration / 1000)
                enabled: player.seekable
                value: player.position / 1000
                onMoved: player.position = value * 1000
            }
            Text {
                id: length
                anchors.verticalCenter: parent.verticalCenter
                text: MediaDisplay.humanReadableTime(player.duration / 1000)
                color: controls.foreground
                font: Theme.caption
            }
        }
    }
}
