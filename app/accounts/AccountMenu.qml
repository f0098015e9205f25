import QtQuick
import QtQuick.Controls
import Tarnwick

// A menu in the app's colours.
Menu {
    palette.window: Theme.palette.elevated
    palette.base: Theme.palette.elevated
    palette.windowText: Theme.palette.text
    palette.text: Theme.palette.text
    palette.buttonText: Theme.palette.text
    palette.highlight: Theme.palette.accent
    palette.highlightedText: Theme.palette.accentText
    palette.mid: Theme.palette.separator
}
