import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The dialog in which the signed-in user types a custom status. "Save" hands the text, exactly as
// typed, to `setCustomStatus` and closes; "Cancel" only closes. The field starts empty each time.
DialogView {
    id: root
    property string username
    property bool presented: true
    // Called with the typed text on "Save".
    property var setCustomStatus: function (text) {}
    property string status: statusField.text

    title: "Set a custom status"

    Text {
        objectName: "customStatusHeading"
        Layout.fillWidth: true
        text: Localizer.format("What's cookin', %@?", [root.username]).toUpperCase()
        textFormat: Text.PlainText
        font.family: Theme.headline.family
        font.pixelSize: Theme.headline.pixelSize
        font.weight: Font.Medium
        color: Theme.palette.text
        wrapMode: Text.Wrap
    }
    AccountTextField {
        id: statusField
        objectName: "customStatusField"
        Layout.fillWidth: true
        placeholderText: Localizer.text("Support has arrived!")
    }

    actionRowContent: [
        FlatButton {
            objectName: "customStatusCancel"
            textual: true
            text: Localizer.text("Cancel")
            onClicked: root.presented = false
        },
        Item { Layout.fillWidth: true },
        FlatButton {
            objectName: "customStatusSave"
            prominent: true
            text: Localizer.text("Save")
            enabled: root.status.length > 0
            onClicked: {
                root.setCustomStatus(root.status)
                root.presented = false
            }
        }
    ]
}
