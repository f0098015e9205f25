import QtQuick
import QtQuick.Layouts
import Tarnwick

// A message as the history will draw it, carrying one attachment of each presentation: an image, a
// GIF, a video still, an audio row and a file row.
Rectangle {
    id: root
    property var attachments: []
    color: Theme.palette.window

    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Rectangle {
            Layout.alignment: Qt.AlignTop
            width: 40
            height: 40
            radius: 20
            color: Theme.palette.accent
            Text {
                anchors.centerIn: parent
                text: "M"
                color: Theme.palette.accentText
                font: Theme.title3
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 6
            Row {
                spacing: 8
                Text { text: "Mira"; font: Theme.headline; color: Theme.palette.text; textFormat: Text.PlainText }
                Text { text: "Today at 9:41 AM"; font: Theme.caption; color: Theme.palette.secondaryText; anchors.baseline: parent.children[0].baseline }
            }
            Text { text: "Photos, a clip and the notes from Saturday"; font: Theme.body; color: Theme.palette.text; textFormat: Text.PlainText }
            Repeater {
                model: root.attachments
                AttachmentView {
                    required property var modelData
                    attachment: modelData
                }
            }
            Item { Layout.fillHeight: true }
        }
    }
}
