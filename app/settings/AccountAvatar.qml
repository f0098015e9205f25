import QtQuick
import QtQuick.Controls
import Tarnwick

// The account's avatar on the account pages: a 100-point circle, with a spinning indicator in its
// place whenever no image is available (while it loads, or after it failed).
Item {
    id: root
    property url url

    implicitWidth: 100
    implicitHeight: 100

    RemoteImage {
        id: image
        anchors.fill: parent
        url: root.url
        radius: width / 2
        visible: phase === RemoteImage.Success
    }
    BusyIndicator {
        objectName: "avatarProgress"
        anchors.fill: parent
        running: image.phase !== RemoteImage.Success
        visible: running
    }
}
