import QtQuick
import Tarnwick

// A section heading of the profile card and popover ("user.bio", "user.note", the roles): the
// text key's text upper-cased.
Text {
    property string key

    text: Localizer.text(key).toUpperCase()
    textFormat: Text.PlainText
    font: Theme.headline
    color: Theme.palette.text
}
