import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// One row of the settings sidebar: the page's icon tile and localised name, or, for the account
// page, the account's avatar with its user name (as written) over "Discord Account". Highlighted
// while selected; a click selects the page.
ItemDelegate {
    id: row
    property string pageName
    property string iconName
    property bool iconIsAsset: false
    property color iconColor
    property bool selected: false
    // The account row's parts.
    property bool isAccount: false
    property string username: ""
    property url avatarURL

    height: isAccount ? 52 : 30
    leftPadding: 8
    rightPadding: 8
    hoverEnabled: true

    background: Rectangle {
        radius: 6
        color: row.selected ? Theme.palette.selection : (row.hovered ? Theme.palette.hover : "transparent")
    }

    contentItem: RowLayout {
        spacing: 8

        BetterImageView {
            visible: row.isAccount
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 20
            url: row.isAccount ? row.avatarURL : ""
        }
        ColumnLayout {
            visible: row.isAccount
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "accountRowName"
                Layout.fillWidth: true
                text: row.username
                textFormat: Text.PlainText
                font: Theme.headline
                color: Theme.palette.text
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                text: Localizer.text("Discord Account")
                textFormat: Text.PlainText
                font: Theme.caption
                color: Theme.palette.secondaryText
                elide: Text.ElideRight
            }
        }

        SettingsIconTile {
            visible: !row.isAccount
            iconName: row.iconName
            isAsset: row.iconIsAsset
            baseColor: row.iconColor
        }
        Label {
            visible: !row.isAccount
            Layout.fillWidth: true
            text: Localizer.text(row.pageName)
            textFormat: Text.PlainText
            font: Theme.body
            color: Theme.palette.text
            elide: Text.ElideRight
        }
    }
}
