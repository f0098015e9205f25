import QtQuick
import QtQuick.Layouts
import Tarnwick

// The row of an audio attachment: its name and "size • EXTENSION", a button that appends it to the
// application's play queue and one that appends it and starts the queue from its first entry. Every
// press queues the file once more. The source shown in the media controller is the pane's guild and
// channel when the button is pressed.
Rectangle {
    id: root
    // An attachmentItem.
    required property var attachment
    // The file's address, resolved by the attachment view.
    required property url url

    implicitWidth: 400
    implicitHeight: row.implicitHeight + 2 * 8
    radius: 6
    color: Theme.palette.surface
    border.width: 1
    border.color: Theme.palette.separator

    function queueSong() {
        AudioCenterManager.append(root.url, root.attachment.filename, MediaDisplay.audioSourceText())
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 4
            Text {
                objectName: "audioName"
                Layout.fillWidth: true
                text: root.attachment.filename
                textFormat: Text.PlainText
                font.family: Theme.body.family
                font.pixelSize: 15
                font.weight: Font.Medium
                color: Theme.palette.text
                maximumLineCount: 1
                elide: Text.ElideMiddle
            }
            Text {
                objectName: "audioDetail"
                Layout.fillWidth: true
                text: Localizer.format("%@ • %@", [MediaDisplay.humanReadableFileSize(root.attachment.size),
                                                    MediaDisplay.extensionLabel(root.attachment.filename)])
                textFormat: Text.PlainText
                font: Theme.caption
                color: Theme.palette.text
                opacity: 0.5
                elide: Text.ElideRight
            }
        }
        MediaSymbolButton {
            objectName: "appendToQueue"
            symbol: "text.append"
            symbolSize: 18
            helpKey: "Append to queue"
            onClicked: root.queueSong()
        }
        MediaSymbolButton {
            objectName: "playNow"
            implicitWidth: 36
            implicitHeight: 36
            symbol: "play.fill"
            symbolSize: 20
            color: Theme.palette.accentText
            helpKey: "Play now"
            background: Rectangle {
                radius: width / 2
                color: Theme.palette.accent
            }
            onClicked: {
                root.queueSong()
                AudioCenterManager.playQueued(0)
            }
        }
    }
}
