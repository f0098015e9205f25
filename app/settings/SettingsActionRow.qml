import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// A row that leads to a sub-page: a symbol on a small grey tile and the title as written, 22 high.
// Choosing it asks for `destination` to be pushed over the page that holds the row.
ItemDelegate {
    id: row
    // Shown as written.
    property string label
    property string iconSystemName
    // The sub-page (a Component).
    property Component destination
    signal activated(var destination)

    Layout.fillWidth: true
    implicitHeight: 22
    padding: 0
    hoverEnabled: true
    onClicked: activated(destination)

    background: Rectangle {
        radius: 4
        color: row.hovered ? Theme.palette.hover : "transparent"
    }
    contentItem: RowLayout {
        spacing: 8
        SettingsIconTile {
            baseColor: Theme.palette.gray
            iconName: row.iconSystemName
            glyphColor: Theme.palette.text
        }
        Label {
            Layout.fillWidth: true
            text: row.label
            textFormat: Text.PlainText
            font: Theme.body
            color: Theme.palette.text
            elide: Text.ElideRight
        }
    }
    Pointable {}
}
