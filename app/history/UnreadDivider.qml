import QtQuick
import Tarnwick

// The mark above the first unread message: a red line running into a red "NEW" badge at its end.
Item {
    implicitHeight: badge.height + 8

    Rectangle {
        anchors.left: parent.left
        anchors.right: badge.left
        anchors.verticalCenter: parent.verticalCenter
        height: 1
        color: Theme.palette.danger
    }
    Rectangle {
        id: badge
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: label.implicitWidth + 8
        height: label.implicitHeight + 4
        radius: 4
        color: Theme.palette.danger

        Text {
            id: label
            anchors.centerIn: parent
            text: Localizer.text("New").toUpperCase()
            font: Theme.headline
            color: "white"
        }
    }
}
