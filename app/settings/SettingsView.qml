import QtQuick
import Tarnwick

// The whole content of the settings window. While the gateway session's cache holds the signed-in
// account it shows the sidebar layout (ModernSettings) for that account, otherwise the notice that
// settings need a connected gateway; it switches whenever the session announces a change (the
// sidebar layout starts over on the account page when it returns).
//
// Place it filling the window, on nothing (it draws the window's colour itself):
//
//     Window {
//         title: settings.title
//         minimumWidth: settings.implicitWidth; minimumHeight: settings.minimumHeight
//         SettingsView { id: settings; anchors.fill: parent }
//     }
//
// It reads the provided SettingsServices, Preferences, UIState, UpdaterViewModel, ProjectRepository,
// AnalyticsWrapper and the profile services; the window passes nothing else.
Rectangle {
    id: root
    // The window's title: the localised name of the selected page; empty while the notice shows.
    readonly property string title: modern.item ? modern.item.title : ""
    // Whether the sidebar layout (and not the notice) is shown.
    readonly property bool showsPages: SettingsServices.hasUser
    readonly property real minimumHeight: 470

    implicitWidth: showsPages ? 715 : noGateway.implicitWidth
    implicitHeight: showsPages ? 520 : noGateway.implicitHeight
    color: Theme.palette.window

    Loader {
        id: modern
        objectName: "modernSettings"
        anchors.fill: parent
        active: root.showsPages
        sourceComponent: ModernSettings {
            user: SettingsServices.user
        }
    }
    NoGatewayView {
        id: noGateway
        objectName: "noGatewayView"
        anchors.centerIn: parent
        visible: !root.showsPages
    }
}
