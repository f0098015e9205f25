import QtQuick
import QtQuick.Layouts
import Tarnwick

Rectangle {
    id: root
    property string avatarURL
    property string gifURL
    property string missingURL
    color: Theme.palette.window

    component Caption: Text {
        color: Theme.palette.secondaryText
        font: Theme.caption
        textFormat: Text.PlainText
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16

        Caption { text: "Avatars: small, regular, large × online, idle, dnd, offline, invisible" }
        Repeater {
            model: [AvatarPresenceCanvas.Small, AvatarPresenceCanvas.Regular, AvatarPresenceCanvas.Large]
            RowLayout {
                required property int modelData
                spacing: 24
                Repeater {
                    model: ["online", "idle", "dnd", "offline", "invisible"]
                    AvatarWithPresence {
                        required property string modelData
                        avatarURL: root.avatarURL
                        presence: modelData
                        controlSize: parent.modelData
                    }
                }
            }
        }

        Caption { text: "Badges" }
        RowLayout {
            spacing: 12
            Text { text: "Helper"; color: Theme.palette.text; font: Theme.headline; textFormat: Text.PlainText }
            NonUserBadge {}
            Text { text: "Verified"; color: Theme.palette.text; font: Theme.headline; textFormat: Text.PlainText }
            NonUserBadge { flags: 65536 }
            Text { text: "Hook"; color: Theme.palette.text; font: Theme.headline; textFormat: Text.PlainText }
            NonUserBadge { flags: 65536; isWebhook: true }
        }

        Caption { text: "Markdown, whitespace kept / inline only / a sentence with a hostile value" }
        MarkdownText {
            Layout.fillWidth: true
            markdown: "**Bold**, *italic*, ***both***, ~~struck~~, `code span`, [a link](https://example.test) and <https://auto.test>\n"
                      + "    indented line, <img src=\"http://x.test/a.png\"> stays text, [unsafe](javascript:alert(1)) is not a link"
        }
        MarkdownText {
            Layout.fillWidth: true
            syntax: Markdown.InlineOnly
            markdown: "Release notes: **faster** start,\nfewer   spaces, and a hard  \nbreak"
        }
        MarkdownText {
            Layout.fillWidth: true
            templateKey: "Replying to **%@**"
            templateValues: ["**not bold** [not a link](http://x.test)"]
        }

        Caption { text: "Remote images: still, animated (first frame), failed with error content" }
        RowLayout {
            spacing: 16
            BetterImageView { Layout.preferredWidth: 96; Layout.preferredHeight: 64; url: root.avatarURL; radius: 8 }
            AnimatedGifView { Layout.preferredWidth: 96; Layout.preferredHeight: 64; url: root.gifURL; animating: false; resetWhenNotAnimating: true; radius: 8 }
            BetterImageView {
                Layout.preferredWidth: 96
                Layout.preferredHeight: 64
                url: root.missingURL
                errorContent: Component {
                    Rectangle {
                        color: Theme.palette.control
                        radius: 8
                        Text { anchors.centerIn: parent; text: "!"; color: Theme.palette.danger; font: Theme.title; textFormat: Text.PlainText }
                    }
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
