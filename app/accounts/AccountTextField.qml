import QtQuick
import QtQuick.Controls
import Tarnwick

// A one-line field in the colours of `themePalette` (the app's, or the system's on the login screen).
// Return does nothing in it: its dialog has a button for that.
TextField {
    id: field
    property ThemePalette themePalette: Theme.palette

    implicitHeight: 36
    font: Theme.body
    color: themePalette.text
    placeholderTextColor: themePalette.tertiaryText
    selectionColor: themePalette.selection
    background: Rectangle {
        radius: 6
        color: field.themePalette.window
        border.width: 1
        border.color: field.activeFocus ? field.themePalette.accent : field.themePalette.separator
    }
    Keys.onReturnPressed: (event) => event.accepted = true
    Keys.onEnterPressed: (event) => event.accepted = true
}
