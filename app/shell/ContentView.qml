import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The main window's content: the server rail beside the guild pane of the selected guild (the
// direct messages for "@me"), in the scheme the "theme" preference chooses, with the onboarding and
// what's-new sheet and the server-join sheet over it.
Item {
    id: root
    // The window's controller, made with the window's content before this view.
    required property MainWindowController controller

    function toggleSidebar() { guildPane.toggleSidebar() }

    ControlsPalette { target: root; scheme: Theme.palette }

    Rectangle {
        anchors.fill: parent
        color: Theme.palette.window
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ServerRail {
            objectName: "serverRail"
            Layout.fillHeight: true
            onAddServer: serverJoinSheet.open()
        }
        ServerView {
            id: guildPane
            objectName: "guildPane"
            Layout.fillWidth: true
            Layout.fillHeight: true
            guildID: UIState.selectedGuildID
        }
    }

    OnboardingSheet {
        check: root.controller.whatsNew
    }

    Popup {
        id: serverJoinSheet
        objectName: "serverJoinSheet"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        BlocksWindow { popup: serverJoinSheet }
        background: Rectangle {
            radius: 10
            color: Theme.palette.window
            border.width: 1
            border.color: Theme.palette.separator
        }
        contentItem: Loader {
            active: serverJoinSheet.visible
            sourceComponent: ServerJoinView {
                onCloseRequested: serverJoinSheet.close()
            }
        }
    }
}
