pragma Singleton
import QtQuick
import Tarnwick

// The owner of the application's preview windows for the whole run: a preview lives until the user
// closes it (its close button, or Escape), whatever becomes of the message row that asked for it,
// which rows come and go with the scrolling. Asking again for an attachment whose preview is open
// brings its window to the front.
QtObject {
    id: owner

    // The windows open now, by attachment and address.
    property var windows: ({})
    // Made on the first preview: the window and the views it may show stay unloaded until then.
    property Component windowComponent: null

    function open(opener, attachmentId, url, mimeType, fileName) {
        const key = attachmentId + "\n" + url
        const shown = windows[key]
        if (shown) {
            shown.raise()
            shown.requestActivate()
            return shown
        }
        if (!windowComponent) windowComponent = Qt.createComponent("AttachmentPreviewWindow.qml")
        // Above the window it was opened from, which it does not keep open.
        const parentWindow = opener && opener.Window ? opener.Window.window : null
        const window = windowComponent.createObject(owner, {
            objectName: "previewWindow", attachmentId: attachmentId, url: url, mimeType: mimeType,
            fileName: fileName, transientParent: parentWindow
        })
        if (!window) {
            console.warn("The preview window cannot be made:", windowComponent.errorString())
            return null
        }
        windows[key] = window
        window.closing.connect(() => {
            delete owner.windows[key]
            window.destroy()
        })
        window.show()
        window.requestActivate()
        return window
    }
}
