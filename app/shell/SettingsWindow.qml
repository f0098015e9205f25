import QtQuick
import QtQuick.Controls
import Tarnwick

// The settings window (Ctrl+,), in the scheme the "theme" preference chooses; Esc and Ctrl+W close
// it. Its pages exist only while it is open.
Window {
    id: root

    title: pages.item && pages.item.title !== "" ? pages.item.title : Localizer.text("Settings")
    width: 760
    height: 560
    minimumWidth: pages.item ? pages.item.implicitWidth : 560
    minimumHeight: pages.item ? pages.item.minimumHeight : 400
    color: Theme.palette.window

    ControlsPalette { target: root; scheme: Theme.palette }

    // A secondary window: Esc and Ctrl+W close it, as on the desktop. Esc reaches here only when
    // nothing inside wants it (an open sheet or menu closes itself first); the body holds the focus
    // while no control does.
    Item {
        objectName: "settingsBody"
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: root.close()

        Loader {
            id: pages
            objectName: "settingsPages"
            anchors.fill: parent
            active: root.visible
            sourceComponent: Component { SettingsView {} }
        }
    }
    Shortcut {
        sequences: [StandardKey.Close]
        onActivated: root.close()
    }

    function present() {
        show()
        raise()
        requestActivate()
    }
}
