import QtQuick
import QtQuick.Layouts
import Tarnwick

// The row of an attachment shown as a file: the symbol of its declared type, its name and
// "size • EXTENSION", a button that previews it in the application's own window and one that
// downloads it into the Downloads folder (with its progress ring, then a check mark or a warning;
// after a failure the line under the name says what failed). Both do nothing when the file's
// address cannot be fetched. Nothing is opened or run.
Rectangle {
    id: root
    // An attachmentItem and its attachmentLayout.
    required property var attachment
    required property var layout
    readonly property alias download: download

    signal previewRequested()

    implicitWidth: 400
    implicitHeight: row.implicitHeight + 2 * 8
    radius: 6
    color: Theme.palette.surface
    border.width: 1
    border.color: Theme.palette.separator

    AttachmentDownload {
        id: download
        attachmentId: root.attachment.id
        url: root.layout.fileUrl
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 4

        SymbolIcon {
            objectName: "fileSymbol"
            Layout.alignment: Qt.AlignVCenter
            name: root.layout.fileSymbol
            size: 36
            color: Theme.palette.text
            opacity: 0.8
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            Layout.leftMargin: 4
            spacing: 4
            Text {
                objectName: "fileName"
                Layout.fillWidth: true
                text: root.attachment.filename
                textFormat: Text.PlainText
                font.family: Theme.body.family
                font.pixelSize: 15
                font.weight: Font.Medium
                color: Theme.palette.text
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Text {
                objectName: "fileDetail"
                Layout.fillWidth: true
                readonly property bool failed: download.failure !== ""
                text: failed ? Localizer.text(download.failure)
                             : Localizer.format("%@ • %@", [MediaDisplay.humanReadableFileSize(root.attachment.size),
                                                             MediaDisplay.extensionLabel(root.attachment.filename)])
                textFormat: Text.PlainText
                font: Theme.caption
                color: failed ? Theme.palette.danger : Theme.palette.text
                opacity: failed ? 1 : 0.5
                elide: Text.ElideRight
            }
        }
        MediaSymbolButton {
            objectName: "previewButton"
            symbol: "doc.viewfinder.fill"
            symbolSize: 20
            helpKey: "Preview attachment"
            onClicked: {
                if (root.layout.fileUrl.toString() !== "") root.previewRequested()
            }
        }
        Item {
            Layout.rightMargin: 4
            implicitWidth: 28
            implicitHeight: 28
            MediaSymbolButton {
                objectName: "downloadButton"
                anchors.centerIn: parent
                symbol: download.symbol
                symbolSize: 20
                helpKey: download.failure !== "" ? "Download again" : "Download attachment"
                onClicked: download.download()
            }
            CircularProgressView {
                objectName: "downloadProgress"
                anchors.centerIn: parent
                width: 24
                height: 24
                lineWidth: 4
                progress: download.downloadProgress
                opacity: download.showsProgress ? 1 : 0
            }
        }
    }
}
