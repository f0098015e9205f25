import QtQuick
import QtQuick.Controls
import Tarnwick

// A square tile of the server rail: an application image, a symbol, the guild's icon (animated only
// under the pointer) or its initials; the pill at the rail's edge marks the selected entry and the
// one under the pointer. `select` is the button's action.
Item {
    id: root
    property bool selected: false
    property string name
    property string systemIconName
    property string assetIconName
    property string serverIconURL
    // The tile's colour while highlighted when there is no icon; undefined for the accent colour.
    property var bgColor: undefined
    property bool noIndicator: false
    // Marks a guild that is being opened; nothing in the look depends on it.
    property bool isLoading: false
    readonly property bool hovered: hover.hovered
    signal select()

    implicitWidth: 72
    implicitHeight: 48

    readonly property int picture: ServerTileRules.picture(root.assetIconName !== "", root.systemIconName !== "",
                                                           root.serverIconURL)
    readonly property color foreground: root.hovered || root.selected ? "white" : Theme.palette.text

    Rectangle {
        objectName: "pill"
        x: 0
        anchors.verticalCenter: parent.verticalCenter
        width: 8
        height: ServerTileRules.pillHeight(root.selected, root.hovered)
        radius: 4
        color: Theme.palette.text
        scale: ServerTileRules.pillShown(root.selected, root.hovered, root.noIndicator) ? 1 : 0
        Behavior on height { RailSpring {} }
        Behavior on scale { RailSpring {} }
    }

    Rectangle {
        id: tile
        objectName: "tile"
        x: 16
        y: area.pressed ? 1 : 0
        width: 48
        height: 48
        radius: ServerTileRules.cornerRadius(root.hovered, root.selected)
        color: ServerTileRules.tileFill(root.hovered, root.selected, root.serverIconURL !== "", root.bgColor,
                                        Theme.palette.accent)
        clip: true
        Behavior on radius { RailSpring {} }
        Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.OutQuad } }

        Image {
            visible: root.picture === ServerTileRules.AssetImage
            anchors.centerIn: parent
            width: 26
            height: 26
            source: visible ? "qrc:/images/" + root.assetIconName + ".svg" : ""
            sourceSize: Qt.size(52, 52)
            fillMode: Image.PreserveAspectFit
        }
        SymbolIcon {
            visible: root.picture === ServerTileRules.Symbol
            anchors.centerIn: parent
            name: visible ? root.systemIconName : ""
            color: root.foreground
            size: 24
        }
        AnimatedGifView {
            visible: root.picture === ServerTileRules.AnimatedIcon
            anchors.fill: parent
            url: visible ? ServerTileRules.animatedIconURL(root.serverIconURL) : ""
            animating: root.hovered
            resetWhenNotAnimating: true
            radius: tile.radius
        }
        BetterImageView {
            visible: root.picture === ServerTileRules.StillIcon
            anchors.fill: parent
            url: visible ? root.serverIconURL : ""
            radius: tile.radius
            errorContent: Text {
                text: root.name
                textFormat: Text.PlainText
                font.family: Theme.body.family
                font.pixelSize: 18
                color: root.foreground
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }
        Text {
            visible: root.picture === ServerTileRules.Initials
            anchors.fill: parent
            anchors.margins: 5
            text: ServerTileRules.initials(root.name)
            textFormat: Text.PlainText
            font.family: Theme.body.family
            font.pixelSize: 18
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
            color: root.foreground
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 1
        }

        HoverHandler {
            id: hover
        }
        MouseArea {
            id: area
            anchors.fill: parent
            onClicked: root.select()
        }
    }
}
