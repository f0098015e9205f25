import QtQuick
import Tarnwick

// A page's icon: a white symbol (or one of the application's images, kept in proportion) on a 20 x 20
// tile of the page's colour, rounded 5, with a gentle top-to-bottom gradient of that colour.
Rectangle {
    id: tile
    property string iconName
    property bool isAsset: false
    property color baseColor: "gray"
    // The symbol's colour.
    property color glyphColor: "white"

    width: 20
    height: 20
    radius: 5
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.lighter(tile.baseColor, 1.15) }
        GradientStop { position: 1; color: tile.baseColor }
    }

    SymbolIcon {
        anchors.centerIn: parent
        visible: !tile.isAsset
        name: tile.iconName
        color: tile.glyphColor
        size: 13
    }
    Image {
        anchors.fill: parent
        anchors.margins: 2
        visible: tile.isAsset
        source: tile.isAsset ? "qrc:/images/" + tile.iconName + ".svg" : ""
        sourceSize: Qt.size(32, 32)
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
}
