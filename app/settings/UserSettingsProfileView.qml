import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The profile page: an "About Me" editor and a preview of the account's profile card with a fixed
// sample in its slot. Everything stays on this page: the card is built from the account's record
// here (no request, no profile cache), and the typed text is neither sent, stored nor shown on the
// card; each showing of the card starts the editor again from the account's bio.
ColumnLayout {
    id: root
    // The signed-in account (an ambrell::CurrentUser).
    property var user
    // The editor's text.
    property alias about: editor.text
    // The card's profile (an ambrell::UserProfile), built when the card is shown.
    property var profile

    spacing: 18

    SettingsAccount { id: account; user: root.user }

    function prepareCard() {
        root.profile = account.localProfile()
        editor.text = account.bio
    }

    SettingsSection {
        header: "About Me"
        footerItem: Component {
            ColumnLayout {
                spacing: 8
                Label {
                    Layout.topMargin: 8
                    text: Localizer.text("Preview")
                    textFormat: Text.PlainText
                    font: Theme.headline
                    color: Theme.palette.text
                }
                Rectangle {
                    id: cardFrame
                    objectName: "profilePreview"
                    implicitWidth: card.width
                    implicitHeight: card.implicitHeight
                    radius: 8
                    color: Theme.palette.elevated
                    layer.enabled: true
                    clip: true

                    MiniUserProfileView {
                        id: card
                        user: account.profileUser
                        profile: root.profile
                        topCornerRadius: 8
                        Component.onCompleted: root.prepareCard()

                        Label {
                            text: Localizer.text("Customising my profile").toUpperCase()
                            textFormat: Text.PlainText
                            font: Theme.headline
                            color: Theme.palette.text
                        }
                        RowLayout {
                            Layout.topMargin: 4
                            Layout.bottomMargin: 4
                            spacing: 12
                            Rectangle {
                                implicitWidth: 64
                                implicitHeight: 64
                                radius: 8
                                color: "#2f7bf5"
                                SymbolIcon {
                                    anchors.centerIn: parent
                                    name: "pencil.and.outline"
                                    size: 42
                                    color: "white"
                                }
                            }
                            Label {
                                text: Localizer.text("User Profile")
                                textFormat: Text.PlainText
                                font: Theme.headline
                                color: Theme.palette.text
                            }
                        }
                        FlatButton {
                            objectName: "exampleButton"
                            Layout.fillWidth: true
                            text: Localizer.text("Example Button")
                            prominent: true
                            controlSize: ControlSize.Small
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.leftMargin: -4
            Layout.rightMargin: -4
            implicitHeight: Math.max(editor.implicitHeight, 80)

            PlainTextArea {
                id: editor
                objectName: "aboutEditor"
                anchors.fill: parent
            }
            Label {
                objectName: "aboutPlaceholder"
                x: editor.leftPadding
                y: editor.topPadding
                visible: editor.text.length === 0
                text: Localizer.text("Write all about yourself!")
                textFormat: Text.PlainText
                font: Theme.body
                color: Theme.palette.secondaryText
            }
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: Localizer.text("You can use markdown and links if you'd like.")
            textFormat: Text.PlainText
            font: Theme.callout
            color: Theme.palette.text
        }
    }
}
