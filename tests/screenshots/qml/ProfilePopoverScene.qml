import QtQuick
import Tarnwick

// An avatar button at the top left with its profile popover opened beside it.
Rectangle {
    id: root
    property var user
    property string guildID
    property string webhookID
    property ServerContext serverContext

    color: Theme.palette.window

    function openPopover() {
        avatar.model.click()
    }

    UserAvatarView {
        id: avatar
        x: 16
        y: 16
        user: root.user
        guildID: root.guildID
        webhookID: root.webhookID
        serverContext: root.serverContext
        size: 40
    }
}
