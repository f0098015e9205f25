import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The appearance page: the colour theme ("theme": light, dark or the system's), applied at once to
// every window. A stored value the menu does not offer selects no entry (and the system's appearance
// shows).
ColumnLayout {
    spacing: 18

    ThemeMenu { id: menu }

    SettingsSection {
        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: Localizer.text("settings.app.appearance.theme")
                textFormat: Text.PlainText
                font: Theme.body
                color: Theme.palette.text
            }
            SettingsMenu {
                objectName: "themeMenu"
                model: menu.labels
                currentIndex: menu.indexOf(Preferences.theme)
                onActivated: function(index) { Preferences.theme = menu.themes[index] }
            }
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: Localizer.text("A known bug causes rendering glitches when the theme is switched from a theme that isn't the current system theme, to the system theme. It seems to come from the UI toolkit itself, and we are looking for a way around it.")
            textFormat: Text.PlainText
            font: Theme.callout
            color: Theme.palette.secondaryText
        }
    }
}
