import QtQuick
import QtQuick.Controls
import Tarnwick

// The coloured strip above the composer that reports a failed history load or send, with one button
// that repeats it; after a failed send it shows what was not sent, and a button that gives it up.
// Shown, it springs up to 48 px above its place and fades in; hidden, it sinks to 24 px above it and
// fades out with its last contents. It never hides itself.
Item {
    id: root
    property bool isShown: false
    // An InfoBarData, or undefined.
    property var state
    signal buttonClicked()
    signal dismissClicked()

    implicitHeight: 38
    opacity: isShown ? 1 : 0
    transform: Translate {
        y: root.isShown ? -48 : -24
        Behavior on y { SpringAnimation { spring: 4.5; damping: 0.45; mass: 1.2 } }
    }
    Behavior on opacity { SpringAnimation { spring: 4.5; damping: 0.45; mass: 1.2 } }

    Rectangle {
        objectName: "infoBarStrip"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        radius: 8
        color: root.state ? Theme.palette[root.state.colorRole] : "transparent"

        Item {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            height: 24

            MarkdownText {
                id: message
                objectName: "infoBarText"
                anchors.left: parent.left
                width: Math.min(implicitWidth, button.x - 8)
                anchors.verticalCenter: parent.verticalCenter
                templateKey: root.state ? root.state.message : "''"
                color: "white"
                wrapMode: TextEdit.NoWrap
            }
            // What the user wrote, as written.
            Text {
                objectName: "infoBarDetail"
                visible: text !== ""
                anchors.left: message.right
                anchors.leftMargin: 8
                anchors.right: button.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: root.state ? root.state.detail : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.body
                color: "white"
                opacity: 0.8
            }

            AbstractButton {
                id: button
                objectName: "infoBarButton"
                visible: !!root.state
                anchors.right: dismiss.visible ? dismiss.left : parent.right
                anchors.rightMargin: dismiss.visible ? 12 : 0
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height
                onClicked: root.buttonClicked()

                contentItem: Row {
                    spacing: 4
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.state ? Localizer.text(root.state.buttonLabel) : ""
                        font: Theme.body
                        color: "white"
                    }
                    SymbolIcon {
                        visible: root.state ? root.state.buttonIcon !== "" : false
                        anchors.verticalCenter: parent.verticalCenter
                        name: root.state ? root.state.buttonIcon : ""
                        color: "white"
                        size: 13
                    }
                }
                Pointable {}
            }
            MediaSymbolButton {
                id: dismiss
                objectName: "infoBarDismiss"
                visible: !!root.state && root.state.dismissible
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                symbol: "xmark"
                symbolSize: 12
                color: "white"
                helpKey: "Discard what was not sent"
                onClicked: root.dismissClicked()
            }
        }
    }
}
