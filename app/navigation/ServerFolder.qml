import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Tarnwick

// A folder of the server rail. Closed, one tile with up to four small guild icons on the folder's
// colour; open, a folder symbol with the folder's guilds below it as server buttons, on one tall
// pill. A click opens or closes it, and the user's choice is kept for the next start; the pointer
// over the tile shows the folder's name and, while closed, the pill at the rail's edge.
Item {
    id: root
    required property ServerFolderModel folder
    property bool open: false
    property string selectedGuildID
    // A guild being opened; it counts as selected.
    property string loadingGuildID
    readonly property bool hovered: hover.hovered
    signal guildSelected(string guildID)

    implicitWidth: 72
    implicitHeight: column.height

    Component.onCompleted: root.open = root.folder.storedOpen()

    Item {
        width: 8
        height: 48
        Rectangle {
            objectName: "folderPill"
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: root.hovered ? 20 : 8
            radius: 4
            color: Theme.palette.text
            scale: ServerTileRules.folderPillShown(root.hovered, root.open) ? 1 : 0
            Behavior on height { RailSpring {} }
            Behavior on scale { RailSpring {} }
        }
    }

    Item {
        id: column
        objectName: "folderColumn"
        x: 16
        width: 48
        height: ServerTileRules.folderHeight(root.open, root.folder.guildCount)
        Behavior on height { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }

        // Behind the guilds of an open folder, never behind the folder tile itself.
        Shape {
            visible: column.height > 48
            anchors.fill: parent
            ShapePath {
                strokeWidth: -1
                fillColor: ServerTileRules.gray(0.15)
                PathSvg {
                    path: "M 0 32 L 0 %1 A 24 24 0 0 0 48 %1 L 48 32 A 16 16 0 0 1 32 48 L 16 48 A 16 16 0 0 1 0 32 Z"
                          .arg(Math.max(column.height - 24, 32))
                }
            }
        }

        Rectangle {
            id: tile
            objectName: "folderTile"
            y: area.pressed ? 1 : 0
            width: 48
            height: 48
            radius: 16
            clip: true
            readonly property color folderColor: root.folder.color !== undefined ? root.folder.color : Theme.palette.accent
            color: ServerTileRules.folderTileFill(root.open, root.hovered, tile.folderColor)
            Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.OutQuad } }

            SymbolIcon {
                visible: root.open
                anchors.centerIn: parent
                name: "folder.fill"
                color: tile.folderColor
                size: 18
            }
            Grid {
                visible: !root.open
                x: 6
                y: 6
                columns: 2
                spacing: 4
                Repeater {
                    model: root.folder
                    MiniServerThumb {
                        required property int index
                        required name
                        required iconURL
                        visible: index < 4
                        animate: root.hovered
                    }
                }
            }

            HoverHandler {
                id: hover
            }
            MouseArea {
                id: area
                anchors.fill: parent
                onClicked: {
                    root.open = !root.open
                    root.folder.storeOpen(root.open)
                }
            }
        }

        Popup {
            objectName: "folderName"
            x: tile.width + 8
            y: (tile.height - height) / 2
            visible: root.hovered
            closePolicy: Popup.NoAutoClose
            padding: 10
            contentItem: Text {
                text: root.folder.name
                textFormat: Text.PlainText
                font.family: Theme.title3.family
                font.pixelSize: Theme.title3.pixelSize
                font.weight: Font.Medium
                color: Theme.palette.text
            }
            background: Rectangle {
                radius: 8
                color: Theme.palette.elevated
                border.color: Theme.palette.separator
            }
        }

        Column {
            x: -16
            y: 56
            spacing: 8
            Repeater {
                model: root.open ? root.folder : null
                ServerButton {
                    required property string guildID
                    required name
                    required property string iconURL
                    // Each guild fades in by itself as the folder opens. The column's own add
                    // transition stops where it is whenever the column lays out again before it
                    // ends (as the next guild comes, or a guild's button takes its size), and
                    // leaves the guild transparent, or half so, in its place.
                    NumberAnimation on opacity { from: 0; to: 1; duration: 180 }
                    selected: root.selectedGuildID === guildID || root.loadingGuildID === guildID
                    isLoading: root.loadingGuildID === guildID
                    serverIconURL: iconURL
                    onSelect: root.guildSelected(guildID)
                }
            }
        }
    }
}
