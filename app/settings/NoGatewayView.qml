import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// What the settings window shows while the session's cache holds no signed-in account: a notice,
// 400 wide, that settings need a connected gateway.
Item {
    implicitWidth: 432
    implicitHeight: column.implicitHeight + 32

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: 400
        spacing: 8

        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "wifi.slash"
            size: 30
            color: Theme.palette.accent
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            text: Localizer.text("Gateway isn't connected")
            textFormat: Text.PlainText
            font: Theme.title
            color: Theme.palette.text
        }
        Label {
            Layout.fillWidth: true
            text: Localizer.text("Settings can only be modified after logging in and while the gateway is connected.")
            textFormat: Text.PlainText
            font: Theme.body
            color: Theme.palette.text
            opacity: 0.75
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
