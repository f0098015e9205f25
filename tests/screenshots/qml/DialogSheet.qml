import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// A sheet as the dialogs show it: the dialog frame on the sheet's background, with a field and two
// actions.
Rectangle {
    property string description
    color: Theme.palette.elevated
    implicitWidth: dialog.implicitWidth
    implicitHeight: dialog.implicitHeight

    DialogView {
        id: dialog
        title: "Join a Server"
        description: parent.description
        analyticsType: "Join Guild"
        analyticsFrom: "Guild List"

        Label {
            text: "INVITE LINK"
            font: Theme.caption
            color: Theme.palette.secondaryText
        }
        TextField {
            Layout.fillWidth: true
            placeholderText: "https://example.com/invite/hTKzmak"
        }
        Label {
            text: "Invites should look like hTKzmak or https://example.com/invite/hTKzmak"
            font: Theme.caption
            color: Theme.palette.secondaryText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        actionRowContent: [
            Button { text: "Back"; flat: true },
            Item { Layout.fillWidth: true },
            Button { text: "Join Server"; highlighted: true }
        ]
    }
}
