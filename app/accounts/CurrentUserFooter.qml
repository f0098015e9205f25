import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The strip at the bottom of the sidebar with the signed-in user: avatar with presence, name, and
// the custom status or the discriminator. The user button opens a popover with the profile card,
// the presence menu, the custom status button and "Switch Accounts"; the gear opens the settings.
// It owns three sheets: the account switcher, the custom status dialog and the add-account login.
Rectangle {
    id: root
    property bool customStatusPresented: false
    property bool userPopoverPresented: false
    property bool switcherPresented: false
    property bool loginPresented: false
    property bool showQR: false
    property bool switcherHelpPresented: false
    readonly property alias model: footer

    implicitHeight: 52
    color: Qt.rgba(Theme.palette.control.r, Theme.palette.control.g, Theme.palette.control.b, 0.5)

    CurrentUserFooterModel {
        id: footer
    }

    // The service refused an account that was being added: its sheet comes back and says so.
    Component.onCompleted: if (AccountServices.addAccountRefusalWaiting) root.loginPresented = true
    Connections {
        target: AccountServices
        function onRefusalChanged() {
            if (AccountServices.addAccountRefusalWaiting) root.loginPresented = true
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 14

        AbstractButton {
            id: userButton
            objectName: "userButton"
            Layout.fillHeight: true
            Layout.minimumWidth: 0
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            padding: 2
            onClicked: {
                root.userPopoverPresented = true
                footer.userPopoverOpened()
            }

            contentItem: RowLayout {
                spacing: 8
                AvatarWithPresence {
                    controlSize: AvatarPresenceCanvas.Small
                    avatarURL: footer.avatarURL
                    presence: footer.status
                    animate: false
                }
                ColumnLayout {
                    spacing: 0
                    Layout.fillWidth: true
                    Text {
                        objectName: "footerName"
                        Layout.fillWidth: true
                        text: footer.username
                        textFormat: Text.PlainText
                        font.family: Theme.headline.family
                        font.pixelSize: Theme.headline.pixelSize
                        font.weight: Font.Medium
                        color: Theme.palette.text
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "footerSecondLine"
                        Layout.fillWidth: true
                        text: footer.secondLine
                        textFormat: Text.PlainText
                        font.family: Theme.body.family
                        font.pixelSize: 12
                        color: Theme.palette.text
                        opacity: 0.75
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }

            Popup {
                id: popover
                objectName: "userPopover"
                visible: root.userPopoverPresented
                y: -height - 8
                margins: 8
                padding: 0
                closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
                onClosed: root.userPopoverPresented = false
                background: Rectangle {
                    id: popoverFrame
                    radius: 8
                    color: Theme.palette.elevated
                    border.color: Theme.palette.separator
                }

                contentItem: MiniUserProfileView {
                    user: footer.profileUser
                    profile: footer.profile
                    topCornerRadius: popoverFrame.radius

                    ColumnLayout {
                        width: parent ? parent.width : 0
                        spacing: 4

                        HorizontalDividerView {
                            Layout.fillWidth: true
                            visible: footer.bio.length > 0
                        }
                        PresenceMenuButton {
                            objectName: "presenceMenu"
                            Layout.fillWidth: true
                            enabled: !footer.settingPresence
                            footer: footer
                        }
                        FlatButton {
                            id: customStatusButton
                            objectName: "customStatusButton"
                            Layout.fillWidth: true
                            prominent: true
                            outlined: true
                            textual: true
                            controlSize: ControlSize.Small
                            enabled: !footer.settingPresence
                            labelAlignment: Qt.AlignLeft
                            symbol: footer.hasCustomStatus ? String() : "face.smiling"
                            text: Localizer.text(footer.hasCustomStatus ? "Edit Custom Status" : "Set Custom Status")
                            onClicked: {
                                root.userPopoverPresented = false
                                root.customStatusPresented = true
                            }

                            ToolButton {
                                objectName: "clearCustomStatus"
                                visible: footer.hasCustomStatus
                                enabled: !footer.settingPresence
                                anchors.right: parent.right
                                anchors.rightMargin: 4
                                anchors.verticalCenter: parent.verticalCenter
                                flat: true
                                ToolTip.visible: hovered
                                ToolTip.text: Localizer.text("Clear Custom Status")
                                contentItem: SymbolIcon { name: "xmark.circle.fill"; size: 18; color: Theme.palette.secondaryText }
                                onClicked: footer.clearCustomStatus()
                            }
                        }
                        HorizontalDividerView { Layout.fillWidth: true }
                        FlatButton {
                            objectName: "switchAccounts"
                            Layout.fillWidth: true
                            prominent: true
                            outlined: true
                            textual: true
                            controlSize: ControlSize.Small
                            labelAlignment: Qt.AlignLeft
                            symbol: "arrow.left.arrow.right"
                            text: Localizer.text("Switch Accounts")
                            onClicked: {
                                root.userPopoverPresented = false
                                root.switcherPresented = true
                                footer.accountSwitcherOpened()
                            }
                        }
                    }
                }
            }
        }

        Item { Layout.fillWidth: true }

        ToolButton {
            objectName: "settingsButton"
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            flat: true
            contentItem: SymbolIcon { name: "gear"; size: 18; color: Theme.palette.text; opacity: 0.75 }
            onClicked: AccountServices.showSettingsWindow()
        }
    }

    AccountSheet {
        objectName: "switcherSheet"
        presented: root.switcherPresented
        onDismissed: root.switcherPresented = false
        content: AccountSwitcherSheet {
            currentUserID: footer.userID
            presented: root.switcherPresented
            helpPresented: root.switcherHelpPresented
            onPresentedChanged: root.switcherPresented = presented
            onHelpPresentedChanged: root.switcherHelpPresented = helpPresented
            onAddAccount: root.loginPresented = true
        }
    }

    AccountSheet {
        objectName: "customStatusSheet"
        presented: root.customStatusPresented
        onDismissed: root.customStatusPresented = false
        content: CustomStatusDialog {
            username: footer.username
            presented: root.customStatusPresented
            onPresentedChanged: root.customStatusPresented = presented
            setCustomStatus: (text) => footer.saveCustomStatus(text)
        }
    }

    AccountSheet {
        objectName: "loginSheet"
        presented: root.loginPresented
        onDismissed: root.loginPresented = false
        content: AddAccountSheet {
            showQR: root.showQR
            onShowQRChanged: root.showQR = showQR
            onCloseRequested: root.loginPresented = false
        }
    }
}
