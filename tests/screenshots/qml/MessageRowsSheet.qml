import QtQuick
import Tarnwick

// Message rows one under the other, as the history lays them out: `messages` in order, `shrunk`
// telling which continue the row before.
Rectangle {
    id: root
    property var messages: []
    property var shrunk: []
    property string currentUserID
    color: Theme.palette.window

    Column {
        y: 12
        width: root.width
        spacing: 0
        Repeater {
            model: root.messages.length
            MessageView {
                required property int index
                x: 16
                width: root.width - 16
                message: root.messages[index]
                shrunk: root.shrunk[index] === true
                currentUserID: root.currentUserID
            }
        }
    }
}
