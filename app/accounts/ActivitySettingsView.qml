import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The settings window's "Activity" page: one sidebar link, "Activity Status", whose page is a fixed
// sentence. It reads and writes no setting.
Item {
    id: root
    property bool linkChosen: false

    implicitWidth: 600
    implicitHeight: 400

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 200
            color: Theme.palette.sidebar

            ItemDelegate {
                id: link
                objectName: "activityStatusLink"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 8
                highlighted: root.linkChosen
                text: Localizer.text("Activity Status")
                onClicked: root.linkChosen = true
            }
        }
        Rectangle {
            Layout.fillHeight: true
            implicitWidth: 1
            color: Theme.palette.separator
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Text {
                objectName: "activityStatusPage"
                anchors.centerIn: parent
                visible: root.linkChosen
                text: Localizer.text("What are you doing with your life?")
                font: Theme.body
                color: Theme.palette.text
            }
        }
    }
}
