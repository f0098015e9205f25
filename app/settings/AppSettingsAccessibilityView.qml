import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The accessibility page: sticker animation ("stickerAlwaysAnim"), the composer's send button
// ("showSendBtn") and the narration speed ("ttsRate", 0 to 1 in steps of 0.1) with a spoken sample.
// Every control writes its preference the moment it changes.
ColumnLayout {
    spacing: 18

    SettingsSection {
        header: "settings.app.accessibility.chatInput"

        SettingsSwitch {
            objectName: "stickerSwitch"
            label: "Always animate stickers"
            checked: Preferences.stickerAlwaysAnim
            onToggled: Preferences.stickerAlwaysAnim = checked
        }
        Label {
            objectName: "stickerCaption"
            Layout.fillWidth: true
            visible: !Preferences.stickerAlwaysAnim
            wrapMode: Text.Wrap
            text: Localizer.text("settings.animInteraction")
            textFormat: Text.PlainText
            font: Theme.caption
            color: Theme.palette.text
        }
    }

    SettingsSection {
        header: "settings.app.accessibility.chatInput"

        SettingsSwitch {
            objectName: "sendButtonSwitch"
            label: "settings.showSendBtn"
            checked: Preferences.showSendBtn
            onToggled: Preferences.showSendBtn = checked
        }
    }

    SettingsSection {
        header: "settings.tts.rate"
        footerItem: Component {
            RowLayout {
                FlatButton {
                    objectName: "speechPreviewButton"
                    text: Localizer.text("Preview")
                    symbol: "play.fill"
                    onClicked: SettingsServices.playSpeechPreview()
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Label {
                    text: Localizer.text("Narration speed")
                    textFormat: Text.PlainText
                    font: Theme.body
                    color: Theme.palette.text
                }
                Label {
                    text: Localizer.text("Slower")
                    textFormat: Text.PlainText
                    font: Theme.subheadline
                    color: Theme.palette.text
                    opacity: 0.75
                }
                SettingsSlider {
                    objectName: "speechRateSlider"
                    Layout.fillWidth: true
                    from: 0
                    to: 1
                    stepSize: 0.1
                    snapMode: Slider.SnapAlways
                    value: Preferences.ttsRate
                    onMoved: Preferences.ttsRate = Math.round(value * 10) / 10
                }
                Label {
                    text: Localizer.text("Faster")
                    textFormat: Text.PlainText
                    font: Theme.subheadline
                    color: Theme.palette.text
                    opacity: 0.75
                }
            }
        }
    }
}
