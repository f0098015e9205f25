import QtQuick
import QtQuick.Controls
import Tarnwick

// The settings window (Ctrl+,), in the scheme the "theme" preference chooses. Its pages arrive with
// the settings views; `content` is where they go.
Window {
    id: root
    property alias content: pages.sourceComponent

    title: Localizer.text("Settings")
    width: 720
    height: 520
    minimumWidth: 560
    minimumHeight: 400
    color: Theme.palette.window

    ControlsPalette { target: root; scheme: Theme.palette }

    Loader {
        id: pages
        objectName: "settingsPages"
        anchors.fill: parent
    }

    function present() {
        show()
        raise()
        requestActivate()
    }
}
