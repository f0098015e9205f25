import QtQuick
import Tarnwick

// A grey placeholder in the shape of a message (an avatar circle, a name bar, a paragraph of word
// bars and, in about three rows of ten, an image block), of random sizes drawn anew each time the
// row is made. It shows no text and takes no input.
Row {
    id: root
    readonly property var shape: HistoryViewRules.loFiShape()

    spacing: 16
    rightPadding: 32

    Rectangle {
        width: 40
        height: 40
        radius: 20
        color: "gray"
        opacity: 0.12
    }
    Column {
        width: root.width - 40 - root.spacing - root.rightPadding
        spacing: 3

        Rectangle {
            width: root.shape.nameWidth
            height: 16
            radius: 8
            color: "gray"
            opacity: root.shape.nameOpacity
        }
        TagCloudView {
            objectName: "loFiParagraph"
            x: -2
            width: parent.width + 4
            Repeater {
                model: root.shape.wordWidths
                Rectangle {
                    required property real modelData
                    width: modelData
                    // The bar and 1 px below it.
                    height: 17
                    color: "transparent"
                    Rectangle {
                        width: parent.width
                        height: 16
                        radius: 8
                        color: "gray"
                        opacity: 0.12
                    }
                }
            }
        }
        Rectangle {
            visible: root.shape.imageWidth > 0
            width: root.shape.imageWidth
            height: root.shape.imageHeight
            radius: 4
            color: "gray"
            opacity: 0.05
        }
    }
}
