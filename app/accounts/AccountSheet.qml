import QtQuick
import QtQuick.Controls
import Tarnwick

// A modal sheet over the window, shown while `presented`; any way of closing it (Escape, a click
// beside it, its own buttons) ends in `dismissed`, where the owner sets its flag false. Its content
// is made anew each time it opens.
Popup {
    id: sheet
    property bool presented: false
    property Component content
    readonly property Item contentItemLoaded: body.item
    signal dismissed()

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    visible: false

    background: Rectangle {
        radius: 10
        color: Theme.palette.window
        border.width: 1
        border.color: Theme.palette.separator
    }

    BlocksWindow { popup: sheet }
    onPresentedChanged: presented ? open() : close()
    Component.onCompleted: if (presented) open()
    onClosed: if (presented) dismissed()

    contentItem: Loader {
        id: body
        active: sheet.visible
        sourceComponent: sheet.content
    }
}
