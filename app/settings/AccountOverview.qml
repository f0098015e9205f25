import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The "My Account" page of the sidebar layout: the account's card (avatar, user name, e-mail address
// and, when the account has one, its phone number), three rows that lead to sub-pages, and the
// account-removal buttons, which do nothing. Sends nothing and writes nothing.
ColumnLayout {
    id: root
    // The signed-in account (an ambrell::CurrentUser).
    property var user
    // A row asks for its sub-page (a Component) to be shown.
    signal subPageRequested(var page)

    spacing: 18

    SettingsAccount { id: account; user: root.user }

    SettingsSection {
        headerItem: Component {
            ColumnLayout {
                objectName: "accountCard"
                spacing: 0
                AccountAvatar {
                    Layout.alignment: Qt.AlignHCenter
                    url: account.pageAvatarURL
                }
                Label {
                    objectName: "accountCardName"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 6
                    text: account.username
                    textFormat: Text.PlainText
                    font: Theme.title2
                    color: Theme.palette.text
                }
                Label {
                    objectName: "accountCardEmail"
                    Layout.alignment: Qt.AlignHCenter
                    text: account.email
                    textFormat: Text.PlainText
                    font.family: Theme.body.family
                    font.pixelSize: Theme.title3.pixelSize
                    color: Theme.palette.text
                }
                TextEdit {
                    objectName: "accountCardPhone"
                    Layout.alignment: Qt.AlignHCenter
                    visible: account.hasPhone
                    text: account.phone
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    font: Theme.body
                    color: Theme.palette.text
                    selectionColor: Theme.palette.accent
                    selectedTextColor: Theme.palette.accentText
                }
                Item { implicitHeight: 10 }
            }
        }

        SettingsActionRow {
            objectName: "userInfoRow"
            label: "Name, Phone, Email"
            iconSystemName: "person.crop.circle"
            destination: Component { UserInfo {} }
            onActivated: function(page) { root.subPageRequested(page) }
        }
        SettingsActionRow {
            objectName: "securityRow"
            label: "Password & Security"
            iconSystemName: "lock.fill"
            destination: Component { UserSecurity { user: root.user } }
            onActivated: function(page) { root.subPageRequested(page) }
        }
        SettingsActionRow {
            objectName: "paymentRow"
            label: "Payment & Shipping"
            iconSystemName: "creditcard.fill"
            destination: Component { UserInfo {} }
            onActivated: function(page) { root.subPageRequested(page) }
        }
    }

    SettingsSection {
        header: "Account Removal"

        AccountRemovalButtons {}
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: Localizer.text("Disabling your account means you can recover it at any time after taking this action.")
            textFormat: Text.PlainText
            font: Theme.callout
            color: Theme.palette.secondaryText
        }
    }
}
