import QtQuick
import QtQuick.Controls
import Tarnwick

// The toolbar button of the guild pane that opens the media controller in a popover below it. Each
// opening makes a fresh panel; the button only opens it (a click outside or Escape closes it), on a
// click and whenever a track joins the queue.
ToolButton {
    id: root
    readonly property alias open: popover.visible
    property int seenQueueCount: 0

    Component.onCompleted: seenQueueCount = AudioCenterManager.queueCount
    Connections {
        target: AudioCenterManager
        function onQueueChanged() {
            if (AudioCenterManager.queueCount > root.seenQueueCount) popover.open()
            root.seenQueueCount = AudioCenterManager.queueCount
        }
    }

    flat: true
    onClicked: popover.open()
    contentItem: SymbolIcon {
        name: "play.circle"
        color: Theme.palette.text
        opacity: 0.8
        size: 18
    }
    Pointable {}

    Popup {
        id: popover
        objectName: "mediaControllerPopover"
        x: root.width - implicitWidth
        y: root.height + 4
        padding: 0
        background: Rectangle {
            radius: 10
            color: Theme.palette.elevated
            border.width: 1
            border.color: Theme.palette.separator
        }
        contentItem: Loader {
            active: popover.visible
            sourceComponent: MediaControllerView { objectName: "mediaController" }
        }
    }
}
