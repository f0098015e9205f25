import QtQuick
import Tarnwick

// The tag after the name of a bot or webhook author: a check mark for a verified bot, then "BOT"
// or "WEBHOOK". Which flags to pass is the caller's choice.
Rectangle {
    id: root
    // The author's flags as a number, or undefined when the service sent none.
    property var flags
    property bool isWebhook: false

    implicitWidth: row.implicitWidth + 8
    implicitHeight: 15
    radius: 4
    color: Theme.palette.accent

    Row {
        id: row
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        // The check mark's frame is 15 wide and reaches 3 into the padding before it.
        Item {
            visible: MessageDisplay.nonUserBadgeShowsCheckmark(root.flags)
            width: 12
            height: 15
            SymbolIcon {
                objectName: "badgeCheckmark"
                x: -3 + (15 - width) / 2
                anchors.verticalCenter: parent.verticalCenter
                name: "checkmark"
                size: 8
                color: Theme.palette.accentText
            }
        }
        Text {
            objectName: "badgeText"
            anchors.verticalCenter: parent.verticalCenter
            text: Localizer.text(MessageDisplay.nonUserBadgeTextKey(root.isWebhook)).toUpperCase()
            textFormat: Text.PlainText
            font.family: Theme.body.family
            font.pixelSize: 10
            color: Theme.palette.accentText
        }
    }
}
