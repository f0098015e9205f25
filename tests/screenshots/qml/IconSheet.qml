import QtQuick
import Tarnwick

// Every symbol we ship, with its name, at the size views use most.
Rectangle {
    id: root
    property var names: []
    color: Theme.palette.window
    Flow {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4
        Repeater {
            model: root.names
            Column {
                width: 112
                height: 62
                spacing: 4
                SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; name: modelData; size: 28; color: Theme.palette.text }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    font: Theme.caption
                    color: Theme.palette.secondaryText
                    elide: Text.ElideMiddle
                }
            }
        }
    }
}
