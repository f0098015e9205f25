import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// A settings check box: its label fills the row, the box at the trailing end.
CheckBox {
    id: control
    property string label

    Layout.fillWidth: true
    text: Localizer.text(label)
    font: Theme.body
    padding: 0
    spacing: 10

    indicator: Rectangle {
        x: control.width - width
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 16
        implicitHeight: 16
        radius: 4
        opacity: control.enabled ? 1 : 0.45
        color: control.checked ? Theme.palette.accent : Theme.palette.control
        border.width: 1
        border.color: control.checked ? Theme.palette.accent : Theme.palette.separator

        SymbolIcon {
            anchors.centerIn: parent
            visible: control.checked
            name: "checkmark"
            size: 10
            color: Theme.palette.accentText
        }
    }
    contentItem: Text {
        rightPadding: control.indicator.width + control.spacing
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: Theme.palette.text
        opacity: control.enabled ? 1 : 0.5
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
    }
    Pointable {}
}
