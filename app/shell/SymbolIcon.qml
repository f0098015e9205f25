import QtQuick
import Tarnwick

// A tinted symbol from our icon set; an unknown name leaves an empty tile of the same size.
Item {
    id: root
    property string name
    property color color: Theme.palette.text
    property real size: 16

    implicitWidth: size
    implicitHeight: size

    Image {
        anchors.fill: parent
        visible: source != ""
        source: IconMap.source(root.name, root.color.toString())
        sourceSize: Qt.size(Math.ceil(root.size * Screen.devicePixelRatio), Math.ceil(root.size * Screen.devicePixelRatio))
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
}
