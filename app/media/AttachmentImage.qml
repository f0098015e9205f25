import QtQuick
import Tarnwick

// A remote still image of an attachment or embed, exactly as large as it is given (`width` ×
// `height`), filling that frame with its proportions kept (what sticks out is cut off), corners
// rounded by 8. The loading tile fades into the image, or into the warning symbol when it fails.
Item {
    id: root
    property url url
    readonly property int phase: image.phase

    clip: true

    RemoteImage {
        id: image
        anchors.fill: parent
        url: root.url
        radius: 8
        opacity: phase === RemoteImage.Success ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
    }
    Item {
        anchors.fill: parent
        opacity: image.phase === RemoteImage.Empty ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
        AttachmentLoading {
            anchors.fill: parent
            radius: 8
        }
    }
    AttachmentError {
        objectName: "imageError"
        anchors.fill: parent
        opacity: image.phase === RemoteImage.Failure ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
    }
}
