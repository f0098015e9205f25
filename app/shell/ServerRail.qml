import QtQuick
import QtQuick.Controls
import Tarnwick

// The server rail at the window's leading edge: Home (the direct messages), a separator, one entry per
// guild or folder of the user's server list (newest guilds outside any folder first), and the button
// that adds a server. Choosing an entry selects its guild; `addServer` asks the window for its
// server-join sheet.
Item {
    id: root
    signal addServer()

    implicitWidth: 72

    VisualEffect {
        anchors.fill: parent
    }
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(Theme.palette.control.r, Theme.palette.control.g, Theme.palette.control.b, 0.5)
    }

    ServerRailModel { id: railModel }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: 72
            topPadding: 4
            bottomPadding: 12
            spacing: 8

            ServerButton {
                objectName: "homeButton"
                anchors.horizontalCenter: parent.horizontalCenter
                selected: UIState.selectedGuildID === "@me"
                name: Localizer.text("Home")
                assetIconName: "DiscordIcon"
                onSelect: UIState.selectedGuildID = "@me"
            }
            HorizontalDividerView {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 32
            }
            Repeater {
                objectName: "railEntries"
                model: railModel
                delegate: Loader {
                    id: entry
                    required property bool isFolder
                    required property string guildID
                    required property string name
                    required property string iconURL
                    required property ServerFolderModel folder

                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                    sourceComponent: isFolder ? folderEntry : guildEntry

                    Component {
                        id: guildEntry
                        ServerButton {
                            selected: UIState.selectedGuildID === entry.guildID
                            name: entry.name
                            serverIconURL: entry.iconURL
                            onSelect: UIState.selectedGuildID = entry.guildID
                        }
                    }
                    Component {
                        id: folderEntry
                        ServerFolder {
                            folder: entry.folder
                            selectedGuildID: UIState.selectedGuildID
                            onGuildSelected: (id) => UIState.selectedGuildID = id
                        }
                    }
                }
            }
            ServerButton {
                objectName: "addServerButton"
                anchors.horizontalCenter: parent.horizontalCenter
                name: Localizer.text("Add a Server")
                systemIconName: "plus"
                bgColor: Theme.palette.success
                noIndicator: true
                onSelect: root.addServer()
            }
        }
    }
}
