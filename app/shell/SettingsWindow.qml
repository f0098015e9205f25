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

    Loader {
        id: pages
        objectName: "settingsPages"
        anchors.fill: parent
        active: root.visible
        sourceComponent: Component { SettingsView {} }
        // Whether a sheet or a menu is open over the pages (each lives in the window's overlay).
        readonly property bool overlaid: Overlay.overlay !== null && Overlay.overlay.visible
    }

    // A secondary window: Esc and Ctrl+W close it, as on the desktop. While a sheet or a menu is open,
    // Esc is its own: it closes that first.
    Shortcut {
        sequence: "Esc"
        enabled: !pages.overlaid
        onActivated: root.close()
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
