import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// One section of a settings form: an optional header above a rounded group that holds the section's
// rows, and an optional footer below it. The header is a localisation key (`header`), text shown as
// written (`plainHeader`) or a view of the caller's (`headerItem`).
ColumnLayout {
    id: section
    property string header: ""
    property string plainHeader: ""
    property color headerColor: Theme.palette.secondaryText
    property Component headerItem: null
    property Component footerItem: null
    // Whether the rows stand in a rounded group (the tabbed layout shows pages without one).
    property bool grouped: true
    default property alias rows: content.data

    Layout.fillWidth: true
    spacing: 6

    Label {
        objectName: "sectionHeader"
        Layout.fillWidth: true
        Layout.leftMargin: 8
        visible: section.header !== "" || section.plainHeader !== ""
        text: section.plainHeader !== "" ? section.plainHeader : Localizer.text(section.header)
        textFormat: Text.PlainText
        font: Theme.headline
        color: section.headerColor
        wrapMode: Text.Wrap
    }
    Loader {
        Layout.fillWidth: true
        active: section.headerItem !== null
        visible: active
        sourceComponent: section.headerItem
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: content.implicitHeight + 2 * content.anchors.margins
        radius: 8
        color: section.grouped ? Theme.palette.surface : "transparent"
        border.width: section.grouped ? 1 : 0
        border.color: Theme.palette.separator
        visible: content.children.length > 0

        ColumnLayout {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: section.grouped ? 12 : 0
            spacing: 10
        }
    }
    Loader {
        Layout.fillWidth: true
        Layout.topMargin: 2
        active: section.footerItem !== null
        visible: active
        sourceComponent: section.footerItem
    }
}
