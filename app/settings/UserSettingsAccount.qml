import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// "My Account" of the tabbed layout: the avatar, user name and e-mail address, a box with the
// change-password sheet's button and the two-factor part (its header green when it is on), and the
// account-removal buttons. Nothing here changes the account.
ColumnLayout {
    id: root
    // The signed-in account (an ambrell::CurrentUser).
    property var user
    readonly property alias changePasswordSheet: sheet

    spacing: 12

    SettingsAccount { id: account; user: root.user }
    ChangePasswordSheet { id: sheet; objectName: "changePasswordSheet" }

    AccountAvatar {
        Layout.alignment: Qt.AlignHCenter
        url: account.pageAvatarURL
    }
    Label {
        Layout.alignment: Qt.AlignHCenter
        text: account.username
        textFormat: Text.PlainText
        font: Theme.title2
        color: Theme.palette.text
    }
    Label {
        Layout.alignment: Qt.AlignHCenter
        text: account.email
        textFormat: Text.PlainText
        font: Theme.body
        color: Theme.palette.text
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: box.implicitHeight + 20
        radius: 8
        color: Theme.palette.surface
        border.width: 1
        border.color: Theme.palette.separator

        ColumnLayout {
            id: box
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 8

            Label {
                text: Localizer.text("Password and Authenthication")
                textFormat: Text.PlainText
                font: Theme.title2
                color: Theme.palette.text
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.palette.separator }
            FlatButton {
                objectName: "changePasswordButton"
                text: Localizer.text("Change Password")
                prominent: true
                controlSize: ControlSize.Small
                onClicked: sheet.open()
            }
            Label {
                objectName: "twoFactorHeader"
                Layout.topMargin: 12
                text: account.accountTwoFactorHeader
                textFormat: Text.PlainText
                font: Theme.headline
                color: account.mfaEnabled ? Theme.palette.success : Theme.palette.text
            }
            Label {
                Layout.fillWidth: true
                Layout.topMargin: -8
                wrapMode: Text.Wrap
                opacity: 0.75
                text: Localizer.text("Two-Factor authentication (2FA for short) is a good way to add an extra layer of security to your Discord account to make sure that only you have the ability to log in.")
                textFormat: Text.PlainText
                font: Theme.body
                color: Theme.palette.text
            }
            TwoFactorButtons { spacing: 16 }
        }
    }

    Label {
        Layout.alignment: Qt.AlignHCenter
        text: Localizer.text("ACCOUNT REMOVAL")
        textFormat: Text.PlainText
        font: Theme.headline
        color: Theme.palette.text
    }
    Label {
        Layout.fillWidth: true
        Layout.topMargin: -8
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        opacity: 0.75
        text: Localizer.text("Disabling your account means you can recover it at any time after taking this action.")
        textFormat: Text.PlainText
        font: Theme.body
        color: Theme.palette.text
    }
    AccountRemovalButtons {
        Layout.alignment: Qt.AlignHCenter
        spacing: 16
    }
}
