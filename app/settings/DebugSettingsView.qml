import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The diagnostics page: a live table of connection facts (session open, network reachable, the
// start-up phase, the three service addresses) and the button that ends the application through the
// crash reporter, after writing the preferences to disk. No token, header or client identity is shown.
ColumnLayout {
    id: root
    spacing: 18

    DebugTableModel {
        id: table
        objectName: "debugTable"
        services: SettingsServices
    }

    SettingsSection {
        header: "Statistics"

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: 16
            rowSpacing: 6

            Label {
                text: Localizer.text("Item")
                textFormat: Text.PlainText
                font: Theme.headline
                color: Theme.palette.secondaryText
            }
            Label {
                Layout.fillWidth: true
                text: Localizer.text("Value")
                textFormat: Text.PlainText
                font: Theme.headline
                color: Theme.palette.secondaryText
            }
            Repeater {
                model: table
                delegate: Label {
                    required property string item
                    required property string val
                    required property int index
                    Layout.row: index + 1
                    Layout.column: 0
                    text: item
                    textFormat: Text.PlainText
                    font: Theme.body
                    color: Theme.palette.text
                }
            }
            Repeater {
                model: table
                delegate: Label {
                    required property string val
                    required property int index
                    Layout.row: index + 1
                    Layout.column: 1
                    Layout.fillWidth: true
                    text: val
                    textFormat: Text.PlainText
                    font: Theme.body
                    color: Theme.palette.text
                    elide: Text.ElideMiddle
                }
            }
        }
    }

    SettingsSection {
        header: "settings.others.debug.actions"

        FlatButton {
            objectName: "crashButton"
            text: Localizer.text("settings.others.debug.actions.crash")
            prominent: true
            destructive: true
            controlSize: ControlSize.Small
            onClicked: SettingsServices.crash()
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: Localizer.text("settings.others.debug.actions.info")
            textFormat: Text.PlainText
            font: Theme.callout
            color: Theme.palette.secondaryText
        }
    }
}
