import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The account switcher: every stored account as a row (the signed-in one, `currentUserID`, marked),
// dividers between rows, a help popover, and "Add an account", which closes this sheet and asks for
// the login sheet (`addAccount`).
DialogView {
    id: root
    property string currentUserID
    property bool presented: true
    property bool helpPresented: false
    readonly property alias accounts: accountList
    signal addAccount()

    title: "Manage Accounts"
    description: "Switch accounts, sign in, sign out, go wild."

    AccountListModel {
        id: accountList
        currentUserID: root.currentUserID
        onSwitched: root.presented = false
    }

    Frame {
        Layout.fillWidth: true
        padding: 4
        background: Rectangle {
            radius: 6
            color: Theme.palette.surface
            border.color: Theme.palette.separator
        }

        ListView {
            id: list
            objectName: "accountList"
            anchors.left: parent.left
            anchors.right: parent.right
            implicitHeight: Math.min(contentHeight, 240)
            clip: true
            model: accountList
            ScrollBar.vertical: ScrollBar { policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }

            delegate: Column {
                id: entry
                required property string accountID
                required property string name
                required property string tag
                required property url avatar
                required property bool isCurrent
                required property bool dividerBelow
                width: ListView.view.width

                AccountRow {
                    width: parent.width
                    accounts: accountList
                    accountID: entry.accountID
                    name: entry.name
                    tag: entry.tag
                    avatar: entry.avatar
                    isCurrent: entry.isCurrent
                }
                Item {
                    objectName: "accountDivider"
                    visible: entry.dividerBelow
                    width: parent.width
                    height: 1
                    HorizontalDividerView {
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                    }
                }
            }
        }
    }

    actionRowContent: [
        FlatButton {
            objectName: "switcherClose"
            textual: true
            text: Localizer.text("action.close")
            onClicked: root.presented = false
        },
        Item { Layout.fillWidth: true },
        ToolButton {
            id: helpButton
            objectName: "switcherHelp"
            Layout.rightMargin: 4
            flat: true
            contentItem: SymbolIcon { name: "questionmark.circle"; size: 24; color: Theme.palette.text }
            onClicked: root.helpPresented = true

            Popup {
                id: help
                objectName: "switcherHelpPopover"
                visible: root.helpPresented
                y: -height - 8
                x: (helpButton.width - width) / 2
                width: Math.min(400, helpColumn.implicitWidth + 32)
                padding: 16
                onClosed: root.helpPresented = false
                background: Rectangle {
                    radius: 8
                    color: Theme.palette.elevated
                    border.color: Theme.palette.separator
                }

                contentItem: ColumnLayout {
                    id: helpColumn
                    spacing: 6
                    Label {
                        text: Localizer.text("About Account Switcher")
                        font.family: Theme.title2.family
                        font.pixelSize: Theme.title2.pixelSize
                        font.weight: Font.Medium
                        color: Theme.palette.text
                    }
                    Label {
                        Layout.fillWidth: true
                        text: Localizer.text("Add, switch to or log out of accounts")
                        wrapMode: Text.Wrap
                        color: Theme.palette.text
                    }
                    HorizontalDividerView { Layout.fillWidth: true }
                    Label { text: Localizer.text("Adding Accounts"); font: Theme.headline; color: Theme.palette.text }
                    Label { text: Localizer.text("You can as many accounts as you'd like"); color: Theme.palette.text }
                    Label {
                        Layout.bottomMargin: 4
                        text: Localizer.text("Account tokens are securely stored in your keychain")
                        color: Theme.palette.text
                    }
                    Label { text: Localizer.text("Switching Accounts"); font: Theme.headline; color: Theme.palette.text }
                    Label {
                        Layout.bottomMargin: 4
                        text: Localizer.text("Simply use the 'Switch' buttons to switch accounts")
                        color: Theme.palette.text
                    }
                    Label { text: Localizer.text("Logging Out of Accounts"); font: Theme.headline; color: Theme.palette.text }
                    Label { text: Localizer.text("Right click on any account to sign out of it"); color: Theme.palette.text }
                }
            }
        },
        FlatButton {
            objectName: "addAccount"
            prominent: true
            controlSize: ControlSize.Small
            text: Localizer.text("Add an account")
            // The request first: closing the sheet ends this content, and what it would do after
            // that never runs.
            onClicked: {
                root.addAccount()
                root.presented = false
            }
        }
    ]
}
