import QtQuick
import QtQuick.Layouts
import Tarnwick

// The server rail's tiles beside a strip of window: Home selected, a guild, a closed and an open
// folder (its second guild selected), and the button that adds a server.
Rectangle {
    id: root
    property ServerFolderModel closedFolder
    property ServerFolderModel openFolder
    color: Theme.palette.window

    Rectangle {
        width: 72
        height: parent.height
        color: Qt.rgba(Theme.palette.control.r, Theme.palette.control.g, Theme.palette.control.b, 0.5)

        Column {
            y: 4
            spacing: 8
            ServerButton { selected: true; name: "Home"; assetIconName: "DiscordIcon" }
            Rectangle { x: 20; width: 32; height: 1; color: Theme.palette.separator }
            ServerButton { name: "Board Game Night" }
            ServerFolder { folder: root.closedFolder }
            ServerFolder { folder: root.openFolder; selectedGuildID: "32" }
            ServerButton { name: "Add a Server"; systemIconName: "plus"; bgColor: "green"; noIndicator: true }
        }
    }
}
