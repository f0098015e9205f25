import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The application menu's "About Tarnwick": the application's name and version.
Window {
    id: root
    title: Localizer.format("About %@", [Qt.application.displayName])
    flags: Qt.Dialog
    width: 440
    height: dialog.implicitHeight
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    color: Theme.palette.window

    ControlsPalette { target: root; scheme: Theme.palette }

    DialogView {
        id: dialog
        width: root.width
        title: Qt.application.displayName
        description: Localizer.format("Version %@", [Qt.application.version])
        actionRowContent: [
            Item { Layout.fillWidth: true },
            Button {
                text: Localizer.text("OK")
                onClicked: root.close()
            }
        ]
    }
}
