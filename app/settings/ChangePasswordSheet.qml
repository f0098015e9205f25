import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The change-password sheet of the account pages. Tarnwick cannot change a password, and the sheet
// says so plainly: its three fields are discarded (nothing is compared, checked, sent, stored or
// logged) and its one button is Close, so nothing on it looks like a change that succeeded. Whenever
// it goes away, however it is dismissed, all three fields are emptied, so no password stays in memory.
Popup {
    id: sheet
    readonly property string oldPw: current.password
    readonly property string newPw: fresh.password
    readonly property string confirmNewPw: confirmation.password

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: {
        current.password = ""
        fresh.password = ""
        confirmation.password = ""
    }

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.35) }

    background: Rectangle {
        radius: 10
        color: Theme.palette.elevated
        border.width: 1
        border.color: Theme.palette.separator
    }

    contentItem: DialogView {
        title: "settings.user.chPwd.title"
        description: "settings.user.chPwd.caption"

        PasswordField {
            id: current
            objectName: "currentPasswordField"
            placeholder: "Current password"
            prompt: "Enter your existing password"
        }
        PasswordField {
            id: fresh
            objectName: "newPasswordField"
            Layout.topMargin: 8
            placeholder: "New password"
            prompt: "Enter a new password"
        }
        PasswordField {
            id: confirmation
            objectName: "confirmPasswordField"
            Layout.topMargin: 8
            placeholder: "Confirm new password"
            prompt: "Confirm your new password"
        }

        actionRowContent: [
            Item { Layout.fillWidth: true },
            FlatButton {
                objectName: "changePasswordClose"
                text: Localizer.text("action.close")
                prominent: true
                onClicked: sheet.close()
            }
        ]
    }
}
