import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The clickable round avatar beside a message (40) or in a reply preview (16). A click opens, or
// closes, a popover beside it with the user's profile card, the user's roles in the pane's guild and
// a private note that is stored as it is typed.
//
//     UserAvatarView { user: message.author; guildID: UIState.selectedGuildID; webhookID: message.webhookID; size: 40 }
Item {
    id: root
    // An ambrell::User.
    property var user
    // A guild id, "@me" for the direct-message list, or "" for none.
    property string guildID
    // The webhook of the message, or "" when a user account sent it.
    property string webhookID
    property real size: 40
    // The guild pane whose roles the popover shows.
    property ServerContext serverContext: UIState.serverCtx

    readonly property alias model: avatar
    // The profile popover, made at its first opening: a row of the history builds an avatar, rarely
    // its popover.
    property Popup popover: null

    implicitWidth: size
    implicitHeight: size

    UserAvatarModel {
        id: avatar
        user: root.user
        guildID: root.guildID
        webhookID: root.webhookID
        size: root.size
        serverContext: root.serverContext
        onInfoPresentingChanged: {
            if (infoPresenting && !root.popover) root.popover = popoverComponent.createObject(root)
            if (!root.popover) return
            infoPresenting ? root.popover.open() : root.popover.close()
        }
    }

    AbstractButton {
        objectName: "avatarButton"
        anchors.fill: parent
        padding: 0
        contentItem: BetterImageView {
            url: avatar.avatarURL
            radius: root.size / 2
        }
        onClicked: avatar.click()
        Pointable {}
    }

    Component {
        id: popoverComponent
        Popup {
            id: popover
            objectName: "profilePopover"
            x: root.width + 8
            y: 0
            // Kept inside the window when the avatar stands near its edge.
            margins: 8
            padding: 0
            // A press on the avatar itself is the avatar's click, which closes the popover.
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
            onAboutToShow: avatar.loadNote()
            onClosed: avatar.infoPresenting = false
            background: Rectangle {
                id: frame
                radius: 8
                color: Theme.palette.elevated
                border.color: Theme.palette.separator
            }

            contentItem: Loader {
                // The card is made when the popover opens: a row of the history builds an avatar, rarely its
                // popover.
                active: popover.visible
                sourceComponent: Component {
                    MiniUserProfileView {
                        user: root.user
                        profile: avatar.profile
                        isWebhook: avatar.isWebhook
                        loadError: avatar.loadFullFailed
                        topCornerRadius: frame.radius

                        ProfileRoleTags {
                            visible: avatar.showsRoles
                            Layout.fillWidth: true
                            headingKey: avatar.rolesHeadingKey
                            roles: avatar.roles
                        }
                        ProfileHeading {
                            topPadding: 6
                            key: "user.note"
                        }
                        TextField {
                            objectName: "noteField"
                            Layout.fillWidth: true
                            placeholderText: Localizer.text("Add a note to this user (only visible to you)")
                            text: avatar.note
                            onTextEdited: avatar.note = text
                            font: Theme.body
                            color: Theme.palette.text
                            placeholderTextColor: Theme.palette.tertiaryText
                            selectionColor: Theme.palette.selection
                            selectedTextColor: Theme.palette.text
                            background: Rectangle {
                                implicitHeight: 24
                                radius: 4
                                color: Theme.palette.surface
                                border.color: parent.activeFocus ? Theme.palette.accent : Theme.palette.separator
                            }
                        }
                    }
                }
            }
        }
    }
}
