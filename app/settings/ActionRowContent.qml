import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// A sub-page pushed by a settings action row: a bar with the back button (which returns to the page
// holding the row) over the sub-page in a scrolling form. The sub-page has no title of its own.
Item {
    id: root
    // The sub-page (a Component).
    property Component content
    signal backRequested()

    Rectangle {
        id: bar
        width: parent.width
        height: 38
        color: Theme.palette.window

        Button {
            id: back
            objectName: "actionRowBack"
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 26
            flat: true
            hoverEnabled: true
            onClicked: root.backRequested()
            contentItem: SymbolIcon { name: "chevron.left"; size: 14; color: Theme.palette.text }
            background: Rectangle { radius: 5; color: back.hovered ? Theme.palette.hover : "transparent" }
            Pointable {}
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.palette.separator
        }
    }

    SettingsForm {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Loader {
            objectName: "actionRowPage"
            Layout.fillWidth: true
            sourceComponent: root.content
        }
    }
}
