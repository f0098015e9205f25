import QtQuick
import QtQuick.Controls
import Tarnwick

// A multi-line plain-text editor without a frame, background or focus ring of its own: the view
// around it draws those (the composer's box).
TextArea {
    background: null
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    font: Theme.body
    color: Theme.palette.text
    placeholderTextColor: Theme.palette.tertiaryText
    selectionColor: Theme.palette.accent
    selectedTextColor: Theme.palette.accentText
}
