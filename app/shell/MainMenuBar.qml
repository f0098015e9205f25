import QtQuick
import QtQuick.Controls
import Tarnwick

// The main window's menus: the application menu, the View menu (the sidebar) and the Navigation
// menu. What they open belongs to the window, which answers the requests.
MenuBar {
    id: root
    signal aboutRequested()
    signal settingsRequested()
    signal toggleSidebarRequested()

    Menu {
        objectName: "applicationMenu"
        title: Localizer.text("Tarnwick")
        Action {
            text: Localizer.format("About %@", [Localizer.text("Tarnwick")])
            onTriggered: root.aboutRequested()
        }
        CheckForUpdatesView {}
        MenuSeparator {}
        Action {
            text: Localizer.text("Settings…")
            shortcut: "Ctrl+,"
            onTriggered: root.settingsRequested()
        }
        MenuSeparator {}
        Action {
            text: Localizer.format("Quit %@", [Localizer.text("Tarnwick")])
            shortcut: StandardKey.Quit
            onTriggered: TarnwickApp.quit()
        }
    }
    Menu {
        title: Localizer.text("View")
        Action {
            objectName: "toggleSidebar"
            text: Localizer.text("Toggle Sidebar")
            shortcut: "Ctrl+Alt+S"
            enabled: !UIState.attemptLogin
            onTriggered: root.toggleSidebarRequested()
        }
    }
    NavigationMenu {}
}
