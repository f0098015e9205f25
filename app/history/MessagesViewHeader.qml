import QtQuick
import Tarnwick

// The start of a channel's history: the other user's avatar in a direct message, else a round
// symbol badge; the channel's title; one line about it.
Column {
    id: root
    // A HistoryHeader.
    property var header

    spacing: 8
    topPadding: 16

    BetterImageView {
        objectName: "headerAvatar"
        visible: root.header.avatarURL.toString() !== ""
        width: 80
        height: 80
        radius: 40
        url: root.header.avatarURL
    }
    HeaderChannelIcon {
        objectName: "headerBadge"
        visible: root.header.iconName !== ""
        iconName: root.header.iconName
        iconSize: root.header.iconSize
        size: root.header.badgeSize
        color: root.header.badgeColorRole !== "" ? Theme.palette[root.header.badgeColorRole] : "transparent"
    }
    Text {
        objectName: "headerTitle"
        width: root.width
        text: Localizer.format(root.header.titleKey, root.header.titleValues)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Theme.largeTitle.family
        font.pixelSize: Theme.largeTitle.pixelSize
        font.weight: Font.Black
        color: Theme.palette.text
    }
    Text {
        objectName: "headerDescription"
        width: root.width
        text: Localizer.format(root.header.descriptionKey, root.header.descriptionValues)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.body
        color: Theme.palette.text
        opacity: 0.7
    }
}
