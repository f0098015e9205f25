import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// "Password & Security": the change-password sheet's button, and the two-factor section whose header
// says (in green) when two-factor authentication is on. Nothing here changes the account.
ColumnLayout {
    id: root
    // The signed-in account (an ambrell::CurrentUser).
    property var user
    readonly property alias changePasswordSheet: sheet

    spacing: 18

    SettingsAccount { id: account; user: root.user }
    ChangePasswordSheet { id: sheet; objectName: "changePasswordSheet" }

    SettingsSection {
        header: "Password"

        FlatButton {
            objectName: "changePasswordButton"
            text: Localizer.text("Change Password")
            prominent: true
            controlSize: ControlSize.Small
            onClicked: sheet.open()
        }
    }

    SettingsSection {
        objectName: "twoFactorSection"
        plainHeader: account.securityTwoFactorHeader
        headerColor: account.mfaEnabled ? Theme.palette.success : Theme.palette.secondaryText

        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: Localizer.text("Two-Factor authentication (2FA for short) is a good way to add an extra layer of security to your Discord account to make sure that only you have the ability to log in.")
            textFormat: Text.PlainText
            font: Theme.body
            color: Theme.palette.text
        }
        TwoFactorButtons {}
    }
}
