import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The compact profile card of one user, 300 wide, as tall as its content: a strip across the top
// (banner, accent colour or blurred avatar) with a round notch, the avatar with its presence badge
// resting in the notch, the badges beside it, and a translucent box with the name, the custom status,
// and either the bio followed by the caller's views (`contentSlot`) or the note that the user is a
// webhook. It has no background of its own and only reads: loading the profile is the caller's work.
//
//     MiniUserProfileView {
//         user: message.author; profile: loadedProfile; loadError: failed
//         Text { text: "shown under the bio" }
//     }
Item {
    id: root
    // An ambrell::User: the user as the caller knows it.
    property var user
    // The full profile (an ambrell::UserProfile) once loaded, undefined until then.
    property var profile
    property bool isWebhook: false
    property bool loadError: false
    // The radius of the frame the caller draws around the card: the strip's top corners follow it.
    property real topCornerRadius: 0
    // The caller's views at the bottom of the box; not shown for a webhook.
    default property alias contentSlot: slot.data

    readonly property real stripHeight: card.stripForm === ProfileCardModel.Banner ? 120 : 60

    width: 300
    implicitWidth: 300
    implicitHeight: infoBox.y + infoBox.height + 14

    ProfileCardModel {
        id: card
        user: root.user
        profile: root.profile
        isWebhook: root.isWebhook
        loadError: root.loadError
    }

    Item {
        id: strip
        width: parent.width
        height: root.stripHeight

        // The pictures are drawn by the strip, cut to its notch.
        RemoteImage {
            id: stillPicture
            visible: false
            anchors.fill: parent
            url: card.stripAnimated ? "" : card.stripImageURL
        }
        RemoteAnimatedImage {
            id: animatedPicture
            visible: false
            anchors.fill: parent
            url: card.stripAnimated ? card.stripImageURL : ""
            animating: true
            resetWhenNotAnimating: false
        }
        ProfileStrip {
            objectName: "profileStrip"
            anchors.fill: parent
            source: card.stripAnimated ? animatedPicture : stillPicture
            fill: card.stripFill
            blurRadius: card.stripForm === ProfileCardModel.BlurredAvatar ? 4 : 0
            insetStart: 14
            insetWidth: 92
            topCornerRadius: root.topCornerRadius
        }
        BusyIndicator {
            anchors.centerIn: parent
            width: 32
            height: 32
            running: card.stripAnimated && animatedPicture.phase === RemoteImage.Empty
            visible: running
        }
    }

    // Lifted 46 into the strip, so that the avatar's centre lies on the strip's bottom edge, in the
    // middle of the notch.
    Item {
        id: avatarRow
        y: strip.height - 46
        width: parent.width
        height: Math.max(92, badgesFrame.height)

        AvatarWithPresence {
            x: 14 + 6
            y: parent.height - 92 + 6
            avatarURL: card.avatarURL
            presence: card.presenceStatus
            animate: true
        }
        Item {
            id: badgesFrame
            visible: card.showsBadges
            x: 14 + 92 + 4
            y: parent.height - height
            width: (warning.visible ? warning.x - 4 : parent.width) - x
            height: Math.max(40, badgeRow.implicitHeight)
            ProfileBadges {
                id: badgeRow
                width: parent.width
                badges: card.badges
            }
        }
        SymbolIcon {
            id: warning
            objectName: "loadErrorSymbol"
            visible: card.showsLoadError
            x: parent.width - 14 - width
            y: parent.height - height
            name: "exclamationmark.triangle.fill"
            size: 20
            color: "orange"
            HoverHandler {
                id: warningHover
            }
            ToolTip.visible: warningHover.hovered
            ToolTip.text: Localizer.text("Failed to get full user profile")
            ToolTip.delay: 500
        }
    }

    Rectangle {
        id: infoBox
        x: 14
        y: avatarRow.y + avatarRow.height - 8 + 14
        width: parent.width - 28
        height: info.implicitHeight + 24
        radius: 4
        color: Theme.palette.dark ? Qt.rgba(0, 0, 0, 0.45) : Qt.rgba(1, 1, 1, 0.45)

        ColumnLayout {
            id: info
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 6

            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Row {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    clip: true
                    Text {
                        id: nameText
                        objectName: "profileName"
                        width: Math.min(implicitWidth, parent.width - tagText.implicitWidth)
                        text: card.username
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: Theme.title2.family
                        font.pixelSize: Theme.title2.pixelSize
                        font.weight: Font.Bold
                        color: Theme.palette.text
                    }
                    Text {
                        id: tagText
                        objectName: "profileDiscriminator"
                        text: card.tag
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        font: Theme.title2
                        color: Theme.palette.text
                        opacity: 0.7
                    }
                }
                NonUserBadge {
                    visible: card.showsNonUserBadge
                    flags: card.publicFlags
                    isWebhook: root.isWebhook
                }
                AbstractButton {
                    objectName: "copyTagButton"
                    Layout.preferredWidth: 20
                    Layout.preferredHeight: 20
                    padding: 2
                    contentItem: SymbolIcon {
                        name: "square.on.square"
                        size: 16
                        color: Theme.palette.secondaryText
                    }
                    onClicked: card.copyTag()
                    Pointable {}
                }
            }

            Text {
                objectName: "customStatus"
                visible: card.hasCustomStatus
                Layout.fillWidth: true
                Layout.topMargin: 6
                text: card.customStatus
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.body
                color: Theme.palette.text
            }

            HorizontalDividerView {
                Layout.topMargin: 6
                Layout.bottomMargin: 6
            }

            Text {
                visible: root.isWebhook
                Layout.fillWidth: true
                text: Localizer.text("This user is a webhook")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.body
                color: Theme.palette.text
            }
            FlatButton {
                visible: root.isWebhook
                Layout.fillWidth: true
                text: Localizer.text("Manage Server Webhooks")
                symbol: "link"
                prominent: true
                controlSize: ControlSize.Small
                // What it should open is not decided yet: it does nothing.
            }

            ColumnLayout {
                objectName: "loadingBar"
                visible: card.showsLoadingBar
                Layout.fillWidth: true
                spacing: 4
                Text {
                    text: Localizer.text("Loading full profile...")
                    textFormat: Text.PlainText
                    font: Theme.callout
                    color: Theme.palette.secondaryText
                }
                ProgressBar {
                    Layout.fillWidth: true
                    indeterminate: true
                    palette.highlight: "#2f7de1"
                }
            }

            ProfileHeading {
                visible: card.bio !== ""
                key: "user.bio"
            }
            MarkdownText {
                objectName: "profileBio"
                visible: card.bio !== ""
                Layout.fillWidth: true
                markdown: card.bio
                syntax: Markdown.InlineOnlyPreservingWhitespace
            }

            ColumnLayout {
                id: slot
                objectName: "profileSlot"
                visible: card.showsSlot
                Layout.fillWidth: true
                spacing: 6
            }
        }
    }
}
