import QtQuick
import QtQuick.Templates as T
import Tarnwick

// The main window: the login screen while a login is attempted, otherwise the main window's content
// with the loading overlay above it; its menus (MainMenuBar); the settings window (Ctrl+,). Closing
// it quits the application. Its first frame waits only for what the screen it opens on shows: the
// rest is read when it is first needed, or in the background right after. The window is the controls'
// bare template, not a styled one: the first frame then need not read the controls' modules (a few
// milliseconds), and its only styled part, the background colour, is set here.
T.ApplicationWindow {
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
    // shows: the chosen one over the main content, the system's over the login screen. The controls'
    // application window hands its palette to every popup in it, closed ones included, when it
    // changes; a plain window gives a popup its palette only when the popup is made.
    ControlsPalette {
        target: window
        scheme: UIState.attemptLogin ? Theme.systemPalette : Theme.palette
    }

    // The menus are read and made in the background, so that the first frame does not wait for them:
    // the bar comes a moment after it, and the window's content moves down by its height then.
    menuBar: Loader {
        id: menus
        asynchronous: true
        // Like everything beneath a modal sheet, the menus wait until it closes.
        enabled: !ModalSheets.blocking
        source: "MainMenuBar.qml"
    }
    Connections {
        target: menus.item
        function onAboutRequested() { window.showAbout() }
        function onSettingsRequested() { window.presentSettings() }
        function onToggleSidebarRequested() { screen.item.toggleSidebar() }
    }

    // The main content is read with this file, since the first frame shows it; the login screen is
    // read by its address when it is shown.
    Loader {
        id: screen
        objectName: "screen"
        anchors.fill: parent
        // A modal sheet (in the window's overlay, outside this item) takes every click and key.
        enabled: !ModalSheets.blocking
        function show() {
            if (UIState.attemptLogin) {
                // The login screen takes this place; it never gets a forced scheme.
                setSource(Qt.resolvedUrl("../accounts/LoginView.qml"), { objectName: "loginScreen" })
            } else {
                sourceComponent = mainContent
            }
        }
        Component.onCompleted: show()
    }
    Component {
        id: mainContent
        MainContent {
            objectName: "mainContent"
        }
    }
    Connections {
        target: UIState
        function onAttemptLoginChanged() { screen.show() }
    }

    // The settings window and the about window are made the first time they are asked for.
    property Window settingsWindow: null
    property Window aboutWindow: null
    function presentSettings() {
        if (!settingsWindow)
            settingsWindow = Qt.createComponent("SettingsWindow.qml").createObject(window, { objectName: "settingsWindow" })
        settingsWindow.present()
    }
    function showAbout() {
        if (!aboutWindow) aboutWindow = Qt.createComponent("AboutWindow.qml").createObject(window)
        aboutWindow.show()
    }
    // The footer's gear asks for the same window as the menu.
    Connections {
        target: AccountServices
        function onSettingsWindowRequested() { window.presentSettings() }
    }
    // The update check's window, which shows itself when a check ends; no check can start before
    // the first frame.
    Loader {
        asynchronous: true
        source: "UpdateResultDialog.qml"
    }
}
