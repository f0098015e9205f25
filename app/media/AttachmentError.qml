import QtQuick
import Tarnwick

// What an image or attachment that cannot be shown leaves in its place: the warning symbol, as large
// as the smaller side allows with 5 points around it (never smaller than 1 point).
Item {
    id: root

    SymbolIcon {
        objectName: "warningSymbol"
        anchors.centerIn: parent
        name: "exclamationmark.square"
        size: Math.max(1, Math.min(root.width, root.height) - 10)
        color: Theme.palette.secondaryText
    }
}
