import QtQuick
import QtQuick.Templates as T
import Tarnwick

// Declared in a modal sheet or dialog of the main window: while `popup` is open and modal, the window
// beneath it takes no pointer or key input (ModalSheets), so that no click or key reaches what it
// covers. The sheet has the keyboard while it is open, so that Escape closes it and typing goes to it:
// it takes it when it opens, and back from the window when a menu of its own closes.
QtObject {
    id: guard
    required property T.Popup popup
    readonly property bool blocking: popup.modal && popup.visible
    readonly property QtObject window: popup.contentItem ? popup.contentItem.Window.window : null

    function takeKeyboard() {
        if (!popup.activeFocus) popup.forceActiveFocus(Qt.PopupFocusReason)
    }

    onBlockingChanged: {
        if (!blocking) {
            ModalSheets.closed(guard)
            return
        }
        ModalSheets.opened(guard)
        takeKeyboard()
    }
    Component.onCompleted: if (blocking) ModalSheets.opened(guard)

    property Connections refocus: Connections {
        target: guard.blocking ? guard.window : null
        function onActiveFocusItemChanged() {
            const focused = guard.window.activeFocusItem
            if (!focused || focused === guard.window.contentItem) guard.takeKeyboard()
        }
    }
}
