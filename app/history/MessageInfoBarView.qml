import QtQuick
import QtQuick.Controls
import Tarnwick

// The coloured strip above the composer that reports a failed history load or send, with one button
// that repeats it. Shown, it springs up to 48 px above its place and fades in; hidden, it sinks to
// 24 px above it and fades out with its last contents. It never hides itself.
Item {
    id: root
    property bool isShown: false
    // An InfoBarData, or undefined.
    property var state
    signal buttonClicked()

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
                objectName: "infoBarText"
                anchors.left: parent.left
                anchors.right: button.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                templateKey: root.state ? root.state.message : "''"
                color: "white"
                wrapMode: TextEdit.NoWrap
            }

            AbstractButton {
                id: button
                objectName: "infoBarButton"
                visible: !!root.state
                anchors.right: parent.right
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
        }
    }
}
