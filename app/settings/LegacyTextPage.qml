import QtQuick
import QtQuick.Controls
import Tarnwick

// A page of the tabbed layout that holds one localised text (empty for a blank page).
Item {
    property string text: ""
    Label {
        objectName: "legacyTextPage"
        anchors.centerIn: parent
        text: parent.text === "" ? "" : Localizer.text(parent.text)
        textFormat: Text.PlainText
        font: Theme.body
        color: Theme.palette.text
    }
}
