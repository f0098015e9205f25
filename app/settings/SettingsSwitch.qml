import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// A settings switch: its label fills the row and the switch, green while on, sits at the trailing end.
Switch {
    id: control
    property string label

    Layout.fillWidth: true
    text: Localizer.text(label)
    font: Theme.body
    hoverEnabled: true
    padding: 0
    spacing: 10

    indicator: Rectangle {
        x: control.width - width
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 32
        implicitHeight: 18
        radius: 9
        opacity: control.enabled ? 1 : 0.5
        color: control.checked ? Theme.palette.success : Theme.palette.control
        border.width: 1
        border.color: control.checked ? Theme.palette.success : Theme.palette.separator
        Behavior on color { ColorAnimation { duration: 120 } }

        Rectangle {
            x: control.checked ? parent.width - width - 2 : 2
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            radius: 7
            color: "white"
            border.width: 1
            border.color: Qt.rgba(0, 0, 0, 0.15)
            Behavior on x { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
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
