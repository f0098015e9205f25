import QtQuick
import QtQuick.Controls
import Tarnwick

// The tile of one file waiting to be sent: a preview (the image itself for an image file, else the
// symbol of its type), its name shortened in the middle, and a button that removes it.
Item {
    id: root
    property url attachment
    signal remove()
    readonly property var tile: HistoryViewRules.pendingFileTile(attachment)

    implicitWidth: 150
    implicitHeight: 150

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: Theme.palette.surface
        border.width: 1
        border.color: Theme.palette.separator

        Column {
            anchors.fill: parent
            anchors.margins: 5
            spacing: 0

            Item {
                width: parent.width
                height: 120
                Image {
                    id: preview
                    objectName: "tilePreview"
                    visible: root.tile.showsImage
                    anchors.centerIn: parent
                    width: 140
                    height: 120
                    source: root.tile.showsImage ? root.attachment : ""
                    sourceSize: Qt.size(280, 240)
                    asynchronous: true
                    fillMode: Image.PreserveAspectCrop
                    clip: true
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    visible: root.tile.showsImage && preview.status !== Image.Ready
                    running: visible
                }
                SymbolIcon {
                    objectName: "tileSymbol"
                    visible: !root.tile.showsImage
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: MediaDisplay.fileSymbol(root.tile.mimeType)
                    size: 84
                    color: Theme.palette.secondaryText
                }
            }
            Text {
                objectName: "tileName"
                width: parent.width
                height: parent.height - 120
                verticalAlignment: Text.AlignBottom
                text: root.tile.name
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                font: Theme.body
                color: Theme.palette.text
            }
        }
    }

    AbstractButton {
        objectName: "removeAttachment"
        x: parent.width - width + 8
        y: -8
        width: 32
        height: 32
        onClicked: root.remove()
        ToolTip.visible: hovered
        ToolTip.text: Localizer.text("Remove attachment")
        hoverEnabled: true
        contentItem: Item {
            Rectangle {
                anchors.centerIn: parent
                width: 20
                height: 20
                color: Theme.palette.window
            }
            SymbolIcon {
                anchors.fill: parent
                name: "trash.square.fill"
                size: 32
                color: Theme.palette.danger
            }
        }
        Pointable {}
    }
}
