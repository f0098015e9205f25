import QtQuick
import Tarnwick

// A remote still image filling its frame keeping its proportions (callers size and clip it, or give
// a `radius`): a grey tile while it loads, then the image fading in, or `errorContent` when it
// cannot be loaded (nothing when none is given).
Item {
    id: root
    property url url
    property Component errorContent: null
    property real radius: 0
    readonly property int phase: image.phase

    RemoteImage {
        id: image
        anchors.fill: parent
        url: root.url
        radius: root.radius
        opacity: phase === RemoteImage.Success ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: "gray"
        opacity: image.phase === RemoteImage.Empty ? 0.25 : 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
    }
    Loader {
        objectName: "errorContent"
        anchors.fill: parent
        active: image.phase === RemoteImage.Failure && root.errorContent !== null
        sourceComponent: root.errorContent
    }
}
