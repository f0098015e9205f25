import QtQuick
import QtQuick.Controls
import Tarnwick

// The "Navigation" menu: the previous and next channel of the pane on screen, and the jump between
// the direct messages and the guild shown before them. Its items are always enabled.
Menu {
    title: Localizer.text("Navigation")

    MenuSeparator {}
    Action {
        text: Localizer.text("Previous Channel")
        shortcut: "Alt+Up"
        onTriggered: NavigationCommands.previousChannel()
    }
    Action {
        text: Localizer.text("Next Channel")
        shortcut: "Alt+Down"
        onTriggered: NavigationCommands.nextChannel()
    }
    MenuSeparator {}
    Action {
        text: Localizer.text("DMs")
        shortcut: "Ctrl+Alt+Right"
        onTriggered: NavigationCommands.toggleDirectMessages()
    }
    // A second binding for the same jump: GNOME and Xfce take Ctrl+Alt+arrows for their workspaces,
    // while neither they nor KDE bind Alt+Home (Home: the rail's button for the direct messages).
    Shortcut {
        sequence: "Alt+Home"
        onActivated: NavigationCommands.toggleDirectMessages()
    }
}
