import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// A row of a settings group: a localised label at the leading end, a value shown as written at the
// trailing end in the secondary colour.
RowLayout {
    property string label
    property string value

    Layout.fillWidth: true
    Label {
        text: Localizer.text(parent.label)
        textFormat: Text.PlainText
        font: Theme.body
        color: Theme.palette.text
    }
    Item { Layout.fillWidth: true }
    Label {
        objectName: "rowValue"
        text: parent.value
        textFormat: Text.PlainText
        font: Theme.body
        color: Theme.palette.secondaryText
    }
}
