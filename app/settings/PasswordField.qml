import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// A captioned password field: the caption (`placeholder` as written, in capitals) above a field that
// masks every character and cannot be copied from, showing `prompt` while empty.
ColumnLayout {
    id: root
    property string placeholder
    property string prompt
    property alias password: field.text

    spacing: 8
    Layout.fillWidth: true

    Label {
        text: root.placeholder.toUpperCase()
        textFormat: Text.PlainText
        font: Theme.headline
        color: Theme.palette.secondaryText
    }
    TextField {
        id: field
        objectName: "passwordInput"
        Layout.fillWidth: true
        echoMode: TextInput.Password
        inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        placeholderText: root.prompt
        placeholderTextColor: Theme.palette.tertiaryText
        font: Theme.body
        color: Theme.palette.text
        Accessible.name: root.placeholder
        background: Rectangle {
            implicitHeight: 32
            radius: 6
            color: Theme.palette.control
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? Theme.palette.accent : Theme.palette.separator
        }
    }
}
