import QtQuick
import QtQuick.Controls
import Tarnwick

// The context menu of a message row (MessageContent.menu): Reply, the reaction, thread and pin
// entries, Edit on one's own messages, Delete Message, Copy Link and Copy ID. Reply is the history's
// (`replyChosen`); every other entry is carried out by MessageContent.runMenuAction.
Menu {
    id: root
    property var message
    property string currentUserID
    property ServerContext serverContext

    signal replyChosen()

    // Built afresh at each opening: whose message it is may have become known since.
    function show(x, y) {
        while (count > 0) takeItem(0).destroy()
        for (const entry of MessageContent.menu(message, currentUserID)) {
            addItem(entry.divider ? separator.createObject(null) : item.createObject(null, { entry: entry }))
        }
        popup(x, y)
    }

    Component {
        id: separator
        MenuSeparator {}
    }

    Component {
        id: item
        MenuItem {
            id: menuItem
            property var entry
            objectName: "menuItem"
            text: Localizer.text(entry.textKey)
            contentItem: Row {
                spacing: 8
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: menuItem.entry.symbol
                    size: 14
                    color: label.color
                }
                Text {
                    id: label
                    anchors.verticalCenter: parent.verticalCenter
                    text: menuItem.text
                    textFormat: Text.PlainText
                    font: Theme.body
                    color: menuItem.entry.destructive ? Theme.palette.danger : Theme.palette.text
                }
            }
            onTriggered: {
                if (entry.reply) {
                    root.replyChosen()
                    return
                }
                MessageContent.runMenuAction(entry.action, root.message,
                                             root.serverContext ? root.serverContext.guildID : "",
                                             root.serverContext ? root.serverContext.channelID : "")
            }
        }
    }
}
