import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// A tab of the tabbed settings layout: a sidebar of entries on the left and the selected entry's
// page on the right. `entries` are {"rawValue", "label"} (labels are localisation keys); `pageFor`
// gives the page (a Component) of a raw value. With a `tracker` the selection is the tracker's, and
// the sidebar's showing and every move of the selection are reported; without one nothing is
// selected at first and nothing is reported.
Item {
    id: tab
    property var entries: tracker ? tracker.links : []
    property PaneTracker tracker: null
    property var pageFor: function(rawValue) { return null }
    // The raw value of the selected entry; empty while none is.
    property string selected: tracker ? tracker.current : ""

    function select(rawValue) {
        if (tracker)
            tracker.current = rawValue
        else
            selected = rawValue
    }

    // The sidebar's showing is reported each time the tab comes on screen.
    function reportShown() {
        if (tracker && visible)
            tracker.shown()
    }
    Component.onCompleted: Qt.callLater(reportShown)
    onVisibleChanged: reportShown()

    Rectangle {
        id: sidebar
        objectName: "legacySidebar"
        width: 200
        height: parent.height
        color: Theme.palette.sidebar

        Column {
            anchors.fill: parent
            anchors.margins: 8
            spacing: 1
            Repeater {
                model: tab.entries
                delegate: ItemDelegate {
                    required property var modelData
                    objectName: "legacyEntry:" + modelData.rawValue
                    width: parent.width
                    height: 28
                    hoverEnabled: true
                    onClicked: tab.select(modelData.rawValue)
                    background: Rectangle {
                        radius: 6
                        color: tab.selected === modelData.rawValue ? Theme.palette.selection
                                                                   : (parent.hovered ? Theme.palette.hover : "transparent")
                    }
                    contentItem: Text {
                        leftPadding: 4
                        text: Localizer.text(modelData.label)
                        textFormat: Text.PlainText
                        font: Theme.body
                        color: Theme.palette.text
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
    Rectangle {
        anchors.left: sidebar.right
        width: 1
        height: parent.height
        color: Theme.palette.separator
    }
    Loader {
        objectName: "legacyPage"
        anchors.left: sidebar.right
        anchors.leftMargin: 1
        anchors.right: parent.right
        height: parent.height
        sourceComponent: tab.selected === "" ? null : tab.pageFor(tab.selected)
    }
}
