import QtQuick
import Tarnwick

// The square of a sticker that cannot be shown: the slashed-square symbol at half opacity.
Item {
    id: root
    property real size: 160
    width: size
    height: size
    SymbolIcon {
        objectName: "stickerError"
        anchors.centerIn: parent
        name: "square.slash"
        size: StickerDisplay.errorSymbolSize(root.size)
        opacity: 0.5
    }
}
