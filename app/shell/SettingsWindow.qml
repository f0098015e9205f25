import QtQuick
import QtQuick.Controls
import Tarnwick

// The settings window (Ctrl+,), in the scheme the "theme" preference chooses. Its pages exist only
// while it is open.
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
    }

    function present() {
        show()
        raise()
        requestActivate()
    }
}
