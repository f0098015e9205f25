import QtQuick
import Tarnwick

// The preview window of one attachment, drawn in place of its own window.
AttachmentPreviewWindow {
    visible: true
}
