import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The application's own preview of an attachment, in a window of its own: an image from its
// address, a video or audio file played from today's local copy, the beginning of a text file, the
// pages of a PDF file, or, for any other kind, its name alone. A copy that is still on its way shows
// a spinner, one that cannot be had the warning symbol and a line saying so. Nothing is opened in
// another program or run. Escape closes it.
Window {
    id: root
    property string attachmentId
    property url url
    property string mimeType
    property string fileName

    readonly property int kind: document.kind

    title: fileName
    width: 720
    height: 540
    minimumWidth: 320
    minimumHeight: 240
    color: Theme.palette.window

    PreviewDocument {
        id: document
        mimeType: root.mimeType
        localFile: fileCopy.localFile
    }
    // The local copy that a text or a PDF is read from.
    AttachmentCopy {
        id: fileCopy
        attachmentId: root.attachmentId
        url: root.url
        Component.onCompleted: if (document.kind === PreviewDocument.Text || document.kind === PreviewDocument.Pdf) fetch()
    }

    Shortcut {
        sequence: "Esc"
        onActivated: root.close()
    }

    Loader {
        anchors.fill: parent
        anchors.margins: 12
        sourceComponent: document.kind === PreviewDocument.Image ? imagePreview
                         : document.kind === PreviewDocument.Video || document.kind === PreviewDocument.Audio ? playbackPreview
                         : document.kind === PreviewDocument.Text ? textPreview
                         : document.kind === PreviewDocument.Pdf ? pdfPreview
                         : unsupportedPreview
    }

    component Notice: ColumnLayout {
        property string symbol
        property string message
        spacing: 12
        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            name: parent.symbol
            size: 56
            color: Theme.palette.secondaryText
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: root.width - 48
            text: root.fileName
            textFormat: Text.PlainText
            font: Theme.headline
            color: Theme.palette.text
            elide: Text.ElideMiddle
        }
        Text {
            objectName: "previewNotice"
            Layout.alignment: Qt.AlignHCenter
            visible: text !== ""
            text: parent.message
            font: Theme.body
            color: Theme.palette.secondaryText
        }
    }

    Component {
        id: imagePreview
        Item {
            readonly property size shown: image.imageSize
            readonly property real fit: shown.width > 0 && shown.height > 0
                                        ? Math.min(width / shown.width, height / shown.height) : 1
            RemoteImage {
                id: image
                objectName: "previewImage"
                anchors.centerIn: parent
                width: phase === RemoteImage.Success ? parent.shown.width * parent.fit : parent.width
                height: phase === RemoteImage.Success ? parent.shown.height * parent.fit : parent.height
                url: root.url
                radius: 8
            }
            BusyIndicator {
                anchors.centerIn: parent
                running: image.phase === RemoteImage.Empty
                visible: running
            }
            Notice {
                anchors.centerIn: parent
                visible: image.phase === RemoteImage.Failure
                symbol: "exclamationmark.square"
                message: Localizer.text("The file could not be loaded.")
            }
        }
    }

    Component {
        id: playbackPreview
        Item {
            MediaPlaybackView {
                objectName: "previewPlayback"
                anchors.fill: parent
                anchors.topMargin: document.kind === PreviewDocument.Audio ? parent.height - 36 : 0
                radius: 8
                clip: true
                showsVideo: document.kind === PreviewDocument.Video
                attachmentId: root.attachmentId
                url: root.url
            }
            Notice {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -24
                visible: document.kind === PreviewDocument.Audio
                symbol: "waveform"
                message: ""
            }
        }
    }

    Component {
        id: textPreview
        Item {
            BusyIndicator {
                anchors.centerIn: parent
                running: fileCopy.phase === AttachmentCopy.Loading
                visible: running
            }
            Notice {
                anchors.centerIn: parent
                visible: fileCopy.phase === AttachmentCopy.Failed || document.failed
                symbol: "exclamationmark.square"
                message: Localizer.text("The file could not be loaded.")
            }
            ColumnLayout {
                anchors.fill: parent
                visible: fileCopy.phase === AttachmentCopy.Ready && !document.failed
                spacing: 8
                ScrollView {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    TextArea {
                        objectName: "previewText"
                        readOnly: true
                        selectByMouse: true
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        text: document.text
                        font.family: "monospace"
                        font.pixelSize: Theme.body.pixelSize
                        color: Theme.palette.text
                        background: Rectangle { color: Theme.palette.codeBackground; radius: 6 }
                    }
                }
                Text {
                    visible: document.textCut
                    text: Localizer.text("Only the beginning of this file is shown.")
                    font: Theme.caption
                    color: Theme.palette.secondaryText
                }
            }
        }
    }

    Component {
        id: pdfPreview
        Item {
            readonly property var pages: pdfLoader.item
            readonly property bool failed: fileCopy.phase === AttachmentCopy.Failed || pdfLoader.status === Loader.Error
                                           || (pages !== null && pages.failed)
            BusyIndicator {
                anchors.centerIn: parent
                running: !parent.failed && (parent.pages === null || !parent.pages.ready)
                visible: running
            }
            Notice {
                anchors.centerIn: parent
                visible: parent.failed
                symbol: "exclamationmark.square"
                message: Localizer.text("The file could not be loaded.")
            }
            Loader {
                id: pdfLoader
                objectName: "pdfLoader"
                anchors.fill: parent
                active: fileCopy.phase === AttachmentCopy.Ready
                source: "PdfPreview.qml"
                onLoaded: item.source = fileCopy.localFile
            }
        }
    }

    Component {
        id: unsupportedPreview
        Item {
            Notice {
                anchors.centerIn: parent
                symbol: MediaDisplay.fileSymbol(root.mimeType)
                message: Localizer.text("There is no preview for this kind of file.")
            }
        }
    }
}
