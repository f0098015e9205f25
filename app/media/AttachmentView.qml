import QtQuick
import QtQuick.Controls
import Tarnwick

// One file attached to a message, drawn by its type and size (MediaDisplay.attachmentLayout): an
// image (a click previews it), a GIF, a video still with its play button, an audio row, a file row,
// or the warning symbol. Previews open in the application's own window (AttachmentPreviews), which
// stays open when the view is gone. A message places one per attachment, in order:
//     Repeater {
//         model: MediaDisplay.attachmentItems(message)   // the history row's shared message
//         AttachmentView { required property var modelData; attachment: modelData }
//     }
// The view takes its implicit size from the presentation (at most 400 points wide); the audio row
// reads the play queue (AudioCenterManager) and the pane's guild and channel (UIState).
Item {
    id: root
    // An attachmentItem: the attachment as the service sent it.
    required property var attachment
    readonly property var layout: MediaDisplay.attachmentLayout(attachment)

    implicitWidth: presentation.implicitWidth
    implicitHeight: presentation.implicitHeight

    function preview(address, mimeType) {
        AttachmentPreviews.open(root, root.attachment.id, address, mimeType, root.attachment.filename)
    }

    Loader {
        id: presentation
        sourceComponent: {
            switch (root.layout.presentation) {
            case AttachmentPresentation.Audio: return audioRow
            case AttachmentPresentation.File: return fileRow
            case AttachmentPresentation.Gif: return gif
            case AttachmentPresentation.Image: return image
            case AttachmentPresentation.Video: return video
            default: return error
            }
        }
    }

    Component {
        id: error
        AttachmentError {
            objectName: "attachmentError"
            implicitWidth: root.layout.width
            implicitHeight: root.layout.height
        }
    }
    Component {
        id: gif
        AttachmentGif {
            objectName: "attachmentGif"
            implicitWidth: root.layout.width
            implicitHeight: root.layout.height
            url: root.layout.sourceUrl
        }
    }
    Component {
        id: image
        AbstractButton {
            objectName: "attachmentImage"
            implicitWidth: root.layout.width
            implicitHeight: root.layout.height
            contentItem: AttachmentImage { url: root.layout.requestUrl }
            background: null
            padding: 0
            onClicked: root.preview(root.layout.sourceUrl, root.layout.mimeType)
            Pointable {}
        }
    }
    Component {
        id: video
        AttachmentVideo {
            objectName: "attachmentVideo"
            implicitWidth: root.layout.width
            implicitHeight: root.layout.height
            attachmentId: root.attachment.id
            url: root.layout.sourceUrl
            thumbnailURL: root.layout.thumbnailUrl
        }
    }
    Component {
        id: audioRow
        AttachmentAudio {
            objectName: "attachmentAudio"
            attachment: root.attachment
            url: root.layout.sourceUrl
        }
    }
    Component {
        id: fileRow
        AttachmentFileRow {
            objectName: "attachmentFile"
            attachment: root.attachment
            layout: root.layout
            onPreviewRequested: root.preview(root.layout.fileUrl, root.layout.mimeType)
        }
    }
}
