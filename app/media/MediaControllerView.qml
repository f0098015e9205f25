import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The panel of the application's play queue (AudioCenterManager), shown from the guild pane's
// toolbar: what plays and where it comes from, a seek slider with the elapsed time and the length,
// the loop, play/pause and skip buttons, and the "Up Next" list, whose rows play their entry. The
// slider follows the queue's position except while it is dragged; letting go seeks there. Made
// anew each time it opens, it starts at the queue's position.
Item {
    id: root
    property bool isSeeking: false
    property real progress: 0
    readonly property var face: MediaDisplay.mediaControllerFace(
        AudioCenterManager.isStopped, AudioCenterManager.isPlaying, AudioCenterManager.queueCount,
        AudioCenterManager.loopMode, AudioCenterManager.currentFilename, AudioCenterManager.currentFrom)

    implicitWidth: 300 + 2 * 12
    implicitHeight: panel.implicitHeight + 2 * 12

    Component.onCompleted: root.progress = AudioCenterManager.progress
    Connections {
        target: AudioCenterManager
        function onProgressChanged() {
            if (!root.isSeeking) root.progress = AudioCenterManager.progress
        }
    }

    ColumnLayout {
        id: panel
        x: 12
        y: 12
        width: 300
        spacing: 0

        Text {
            text: Localizer.text("Media Center")
            font.family: Theme.title2.family
            font.pixelSize: Theme.title2.pixelSize
            font.weight: Font.DemiBold
            color: Theme.palette.text
        }
        HorizontalDividerView {
            Layout.topMargin: 8
            Layout.bottomMargin: 8
        }
        Text {
            objectName: "nowPlayingTitle"
            Layout.fillWidth: true
            text: root.face.title
            textFormat: Text.PlainText
            font: Theme.headline
            color: Theme.palette.text
            elide: Text.ElideMiddle
        }
        Text {
            objectName: "nowPlayingSubtitle"
            Layout.fillWidth: true
            text: root.face.subtitle
            textFormat: Text.PlainText
            font: Theme.subheadline
            color: Theme.palette.text
            opacity: 0.77
            elide: Text.ElideRight
        }
        Slider {
            id: slider
            objectName: "seekSlider"
            Layout.fillWidth: true
            Layout.topMargin: 4
            from: 0
            to: AudioCenterManager.duration
            value: root.progress
            enabled: root.face.controlsEnabled
            onMoved: root.progress = value
            onPressedChanged: {
                if (pressed) {
                    root.isSeeking = true
                } else {
                    root.isSeeking = false
                    AudioCenterManager.seekTo(root.progress)
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "elapsedTime"
                text: MediaDisplay.humanReadableTime(root.progress)
                font: Theme.body
                color: Theme.palette.text
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "lengthTime"
                text: MediaDisplay.humanReadableTime(AudioCenterManager.duration)
                font: Theme.body
                color: Theme.palette.text
            }
        }
        Row {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 4
            spacing: 20
            MediaSymbolButton {
                objectName: "loopButton"
                anchors.verticalCenter: parent.verticalCenter
                symbol: root.face.loopSymbol
                symbolSize: 18
                color: root.face.loopTinted ? Theme.palette.accent : Theme.palette.text
                opacity: enabled ? 0.8 : 0.35
                enabled: root.face.controlsEnabled
                onClicked: AudioCenterManager.cycleLoopMode()
            }
            MediaSymbolButton {
                objectName: "playPauseButton"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 34
                implicitHeight: 34
                symbol: root.face.playSymbol
                symbolSize: 32
                enabled: root.face.controlsEnabled
                onClicked: AudioCenterManager.isPlaying ? AudioCenterManager.pause() : AudioCenterManager.resume()
            }
            MediaSymbolButton {
                objectName: "skipButton"
                anchors.verticalCenter: parent.verticalCenter
                symbol: "forward.end.fill"
                symbolSize: 18
                opacity: enabled ? 0.8 : 0.35
                enabled: root.face.skipEnabled
                onClicked: {
                    AudioCenterManager.remove(0)
                    AudioCenterManager.playQueued(0)
                }
            }
        }
        HorizontalDividerView {
            Layout.topMargin: 8
            Layout.bottomMargin: 8
        }
        Text {
            text: Localizer.text("Up Next")
            font.family: Theme.title3.family
            font.pixelSize: Theme.title3.pixelSize
            font.weight: Font.DemiBold
            color: Theme.palette.text
        }
        ScrollView {
            id: upNext
            objectName: "upNext"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(180, queueColumn.implicitHeight)
            Layout.bottomMargin: -12
            contentWidth: availableWidth
            ScrollBar.vertical.policy: queueColumn.implicitHeight > 180 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded

            Column {
                id: queueColumn
                width: upNext.availableWidth
                spacing: 4
                topPadding: 8
                bottomPadding: 12
                move: Transition { NumberAnimation { properties: "y"; duration: 200; easing.type: Easing.InOutQuad } }

                Repeater {
                    model: AudioCenterManager.queue
                    delegate: AbstractButton {
                        id: entry
                        required property int index
                        required property string title
                        objectName: "queueRow" + index
                        width: queueColumn.width
                        implicitHeight: style.height
                        hoverEnabled: true
                        leftPadding: style.horizontalPadding
                        rightPadding: style.horizontalPadding
                        onClicked: AudioCenterManager.playQueued(index)

                        FlatButtonStyle {
                            id: style
                            themePalette: Theme.palette
                            prominent: entry.index === 0
                            customBase: entry.index === 0 ? undefined : Qt.rgba(Theme.palette.gray.r, Theme.palette.gray.g, Theme.palette.gray.b, 0.5)
                            controlSize: ControlSize.Large
                            hovered: entry.hovered
                            pressed: entry.down
                        }
                        contentItem: Text {
                            text: entry.title
                            textFormat: Text.PlainText
                            font.family: Theme.body.family
                            font.pixelSize: style.fontPixelSize
                            font.weight: Font.Medium
                            color: style.foreground
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideMiddle
                        }
                        background: Rectangle {
                            radius: 4
                            color: style.background
                            border.width: 1
                            border.color: style.border
                        }
                        Pointable {}
                    }
                }
                Text {
                    objectName: "nothingQueued"
                    visible: AudioCenterManager.queueCount === 0
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: Localizer.text("Nothing in queue")
                    font: Theme.body
                    color: Theme.palette.text
                    opacity: 0.77
                }
            }
        }
    }
}
