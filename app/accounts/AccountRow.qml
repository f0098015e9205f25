import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// One stored account in the switcher: avatar, name and tag (none for an account without a discriminator), "Active account" for the
// signed-in one and "Switch" for the others; its context menu logs the account out, no question asked.
Item {
    id: root
    required property AccountListModel accounts
    required property string accountID
    required property string name
    required property string tag
    required property url avatar
    required property bool isCurrent

    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 24

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 8

        BetterImageView {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            url: root.avatar
            radius: 20
        }
        ColumnLayout {
            spacing: 2
            Row {
                Text {
                    text: root.name
                    textFormat: Text.PlainText
                    font.family: Theme.title3.family
                    font.pixelSize: Theme.title3.pixelSize
                    font.weight: Font.Medium
                    color: Theme.palette.text
                }
                Text {
                    anchors.baseline: parent.children[0].baseline
                    text: root.tag
                    textFormat: Text.PlainText
                    font: Theme.body
                    color: Theme.palette.secondaryText
                }
            }
            Text {
                objectName: "activeAccount"
                visible: root.isCurrent
                text: Localizer.text("Active account")
                font.family: Theme.headline.family
                font.pixelSize: Theme.headline.pixelSize
                font.weight: Font.Medium
                color: Theme.palette.success
            }
        }
        Item { Layout.fillWidth: true }
        FlatButton {
            objectName: "switchAccount"
            visible: !root.isCurrent
            controlSize: ControlSize.Small
            text: Localizer.text("Switch")
            onClicked: root.accounts.switchTo(root.accountID)
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: contextMenu.popup()
    }
    AccountMenu {
        id: contextMenu
        MenuItem {
            objectName: "logOutAccount"
            text: Localizer.text("settings.user.logOut")
            icon.source: IconMap.source("rectangle.portrait.and.arrow.right", Theme.palette.text.toString())
            onTriggered: root.accounts.logOut(root.accountID)
        }
    }
}
