import QtQuick
import QtQuick.Controls
import Tarnwick

// The main window: the login screen while a login is attempted, otherwise the main window's content
// with the loading overlay above it; the application menu, the View menu (the sidebar) and the
// Navigation menu; the settings window (Ctrl+,). Closing it quits the application.
ApplicationWindow {
    id: window
    width: 1100
    height: 720
    minimumWidth: 800
    minimumHeight: 500
    visible: true
    title: UIState.attemptLogin ? Localizer.text("Login") : Localizer.text("Tarnwick")
    color: UIState.attemptLogin ? Theme.systemPalette.window : Theme.palette.window

    onClosing: TarnwickApp.quit()

    // The window's own controls (its menus, the sheets and dialogs over it) take the scheme of what it
    // shows: the chosen one over the main content, the system's over the login screen.
    ControlsPalette {
        target: window
        scheme: UIState.attemptLogin ? Theme.systemPalette : Theme.palette
    }

    menuBar: MenuBar {
        Menu {
            objectName: "applicationMenu"
            title: Localizer.text("Tarnwick")
            Action {
                text: Localizer.format("About %@", [Localizer.text("Tarnwick")])
                onTriggered: aboutWindow.show()
            }
            CheckForUpdatesView {}
            MenuSeparator {}
            Action {
                text: Localizer.text("Settings…")
                shortcut: "Ctrl+,"
                onTriggered: settingsWindow.present()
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
                onTriggered: screen.item.toggleSidebar()
            }
        }
        NavigationMenu {}
    }

    Loader {
        id: screen
        objectName: "screen"
        anchors.fill: parent
        sourceComponent: UIState.attemptLogin ? loginScreen : mainContent
    }

    Component {
        id: loginScreen
        // The login screen takes this place; it never gets a forced scheme.
        Loader {
            objectName: "loginScreen"
        }
    }

    Component {
        id: mainContent
        Item {
            objectName: "mainContent"
            function toggleSidebar() { contentView.toggleSidebar() }
            ContentView {
                id: contentView
                objectName: "contentView"
                anchors.fill: parent
            }
            LoadingView {
                objectName: "loadingView"
                anchors.fill: parent
            }
            // The start-up action, each time this content comes on screen (once it is complete: it may
            // show the login screen in its place); it does nothing once the session has a socket.
            Component.onCompleted: Qt.callLater(() => StartupConnection.runStartupAction())
        }
    }

    SettingsWindow {
        id: settingsWindow
        objectName: "settingsWindow"
    }
    // The footer's gear asks for the same window as the menu.
    Connections {
        target: AccountServices
        function onSettingsWindowRequested() { settingsWindow.present() }
    }
    AboutWindow {
        id: aboutWindow
    }
    UpdateResultDialog {}
}
