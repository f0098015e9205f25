import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The About page: the application's icon, name and description, the running version and build, the
// user's own update check (enabled only while a check can start; its result is the update model's
// business) and two closing notes.
ColumnLayout {
    id: root
    property UpdaterViewModel updaterViewModel: UpdaterViewModel

    spacing: 18

    SettingsSection {
        headerItem: Component {
            ColumnLayout {
                spacing: 4
                Image {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8
                    Layout.preferredWidth: 128
                    Layout.preferredHeight: 128
                    source: "qrc:/images/TarnwickIcon.svg"
                    sourceSize: Qt.size(256, 256)
                }
                Label {
                    objectName: "aboutAppName"
                    Layout.alignment: Qt.AlignHCenter
                    text: SettingsServices.appName
                    textFormat: Text.PlainText
                    font: Theme.largeTitle
                    color: Theme.palette.text
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.bottomMargin: 16
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: Localizer.text("settings.others.about.desc")
                    textFormat: Text.PlainText
                    font: Theme.title3
                    color: Theme.palette.text
                }
            }
        }
        footerItem: Component {
            RowLayout {
                FlatButton {
                    objectName: "checkForUpdatesButton"
                    text: Localizer.text("Check for Updates…")
                    enabled: root.updaterViewModel.canCheckForUpdates
                    onClicked: root.updaterViewModel.updaterController.checkForUpdates()
                }
            }
        }

        AboutValueRow { label: "Version"; value: SettingsServices.version; objectName: "aboutVersion" }
        AboutValueRow { label: "Build"; value: SettingsServices.build; objectName: "aboutBuild" }
    }

    SettingsSection {
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: Localizer.text("settings.others.about.caption")
            textFormat: Text.PlainText
            font: Theme.body
            color: Theme.palette.text
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: Localizer.text("settings.others.about.supportPkg")
            textFormat: Text.PlainText
            font: Theme.body
            color: Theme.palette.text
        }
    }
}
