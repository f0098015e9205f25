import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// "Privacy & Safety": whether NSFW channels are listed anywhere in the application ("nsfwShown"),
// written the moment the switch moves.
ColumnLayout {
    spacing: 18

    SettingsSection {
        SettingsSwitch {
            objectName: "nsfwSwitch"
            label: "Show NSFW channels"
            checked: Preferences.nsfwShown
            onToggled: Preferences.nsfwShown = checked
        }
    }
}
