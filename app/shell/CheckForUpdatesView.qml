import QtQuick
import QtQuick.Controls
import Tarnwick

// "Check for Updates…", the application menu's item right after "About": starts the check the user
// asked for, and is disabled while no check can start (one is running).
MenuItem {
    property UpdaterViewModel updaterViewModel: UpdaterViewModel

    text: Localizer.text("Check for Updates…")
    enabled: updaterViewModel.canCheckForUpdates
    onTriggered: updaterViewModel.updaterController.checkForUpdates()
}
