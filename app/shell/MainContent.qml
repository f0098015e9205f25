import QtQuick
import Tarnwick

// The main window's content while no login is attempted: the loading overlay from the first frame,
// and beneath it the content (rail, guild pane, footer, history), read and made in the background
// so that the window does not wait for it. The window's controller is made with this item, before
// the start-up action, so that its READY handlers are in place before the session connects.
Item {
    id: root

    function toggleSidebar() {
        if (content.item) content.item.toggleSidebar()
    }

    MainWindowController { id: controller }

    Loader {
        id: content
        anchors.fill: parent
        asynchronous: true
        Component.onCompleted: setSource(Qt.resolvedUrl("ContentView.qml"),
                                         { objectName: "contentView", controller: controller })
    }
    LoadingView {
        objectName: "loadingView"
        anchors.fill: parent
    }
    // The start-up action, each time this content comes on screen (once it is complete: it may show
    // the login screen in its place); it does nothing once the session has a socket.
    Component.onCompleted: {
        controller.appear()
        Qt.callLater(() => StartupConnection.runStartupAction())
    }
}
