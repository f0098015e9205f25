import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The update check's own window, one per application: it comes up when a check the user started has
// finished, from the menu or the about page alike, and says what was found; when a newer release
// exists, "update.viewRelease" opens its web page in the browser. Nothing is downloaded.
Window {
    id: root
    property UpdaterController controller: UpdaterViewModel.updaterController

    readonly property bool newer: controller.result === UpdaterController.NewerAvailable
    readonly property bool failed: controller.result === UpdaterController.Failed

    title: Localizer.text("update.window.title")
    flags: Qt.Dialog
    modality: Qt.ApplicationModal
    width: 440
    height: content.implicitHeight
    minimumWidth: 440
    maximumWidth: 440
    minimumHeight: content.implicitHeight
    maximumHeight: content.implicitHeight
    color: Theme.palette.window

    Connections {
        target: root.controller
        function onCheckFinished() {
            root.show()
            root.raise()
            root.requestActivate()
        }
    }

    DialogView {
        id: content
        objectName: "updateDialogContent"
        width: root.width
        title: root.newer ? "update.newer.title" : root.failed ? "update.failed.title" : "update.upToDate.title"

        RowLayout {
            Layout.fillWidth: true
            spacing: 16

            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                size: 40
                name: root.newer ? "arrow.down.circle" : root.failed ? "exclamationmark.triangle" : "checkmark.circle"
                color: root.newer ? Theme.palette.accent : root.failed ? Theme.palette.warning : Theme.palette.success
            }
            Text {
                objectName: "updateDetail"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font: Theme.body
                color: Theme.palette.secondaryText
                text: root.newer ? Localizer.format("update.newer.body %1$@ %2$@",
                                                    [root.controller.latestVersion, root.controller.runningVersion])
                      : root.failed ? Localizer.text("update.failed.body")
                      : Localizer.format("update.upToDate.body %@", [root.controller.runningVersion])
            }
        }

        actionRowContent: [
            Item { Layout.fillWidth: true },
            FlatButton {
                objectName: "viewReleaseButton"
                visible: root.newer && root.controller.releasePage.toString() !== ""
                prominent: true
                text: Localizer.text("update.viewRelease")
                onClicked: {
                    root.controller.openReleasePage()
                    root.close()
                }
            },
            FlatButton {
                objectName: "closeUpdateButton"
                prominent: !root.newer
                text: Localizer.text("OK")
                onClicked: root.close()
            }
        ]
    }
}
