import QtQuick
import QtQuick.Layouts
import Tarnwick

// One section of the credits page: an optional header, its rows on a rounded surface, and an
// optional footer (a text, or any item given as `footerItem`).
ColumnLayout {
    id: root
    property string header: ""
    property string footer: ""
    property Component footerItem: null
    default property alias content: rows.data

    Layout.fillWidth: true
    spacing: 6

    Text {
        visible: root.header !== ""
        Layout.fillWidth: true
        Layout.leftMargin: 8
        wrapMode: Text.Wrap
        font: Theme.headline
        color: Theme.palette.secondaryText
        text: Localizer.text(root.header)
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: rows.implicitHeight + 24
        radius: 7
        color: Theme.palette.surface
        border.width: 1
        border.color: Theme.palette.separator

        ColumnLayout {
            id: rows
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8
        }
    }
    Text {
        visible: root.footer !== ""
        Layout.fillWidth: true
        Layout.leftMargin: 8
        wrapMode: Text.Wrap
        font: Theme.caption
        color: Theme.palette.secondaryText
        text: Localizer.text(root.footer)
    }
    Loader {
        active: root.footerItem !== null
        visible: active
        Layout.fillWidth: true
        sourceComponent: root.footerItem
    }
}
