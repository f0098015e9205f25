import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Tarnwick

// The composer: a rounded panel with the reply bar while replying, the tiles of the files waiting to
// be sent, and the input row (attach button, text box, and the send button when the user turned it
// on). Everything it edits lives in the history's view model; Return sends, Shift+Return breaks the
// line. It takes the keyboard focus whenever the pane moves to another channel.
Item {
    id: root
    required property MessagesViewModel viewModel
    property string placeholder
    readonly property alias editor: textBox

    implicitHeight: panel.implicitHeight

    function send() { root.viewModel.composerSend() }

    Rectangle {
        id: panel
        objectName: "composerPanel"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        // Drawn 24 px above its place, leaving the band below it to the typing line.
        y: -24
        implicitHeight: Math.max(40, column.implicitHeight)
        height: implicitHeight
        radius: 7
        color: Theme.palette.elevated
        border.width: 1
        border.color: Theme.palette.separator
        clip: true

        Column {
            id: column
            width: parent.width

            MessageInputReplyView {
                objectName: "replyBar"
                visible: root.viewModel.replying !== undefined
                width: parent.width
                viewModel: root.viewModel
            }
            HorizontalDividerView {
                visible: root.viewModel.replying !== undefined
                width: parent.width
            }

            ScrollView {
                objectName: "pendingFiles"
                visible: root.viewModel.attachments.length > 0
                width: parent.width
                height: tiles.implicitHeight + 32
                ScrollBar.horizontal.policy: ScrollBar.AsNeeded
                ScrollBar.vertical.policy: ScrollBar.AlwaysOff
                contentWidth: tiles.implicitWidth + 32

                Row {
                    id: tiles
                    x: 16
                    y: 16
                    spacing: 8
                    Repeater {
                        model: root.viewModel.attachments
                        MessageAttachmentView {
                            required property int index
                            required property url modelData
                            attachment: modelData
                            onRemove: root.viewModel.removeAttachment(index)
                        }
                    }
                }
            }
            HorizontalDividerView {
                visible: root.viewModel.attachments.length > 0
                width: parent.width
            }

            RowLayout {
                x: 16
                width: parent.width - 32
                spacing: 16

                AbstractButton {
                    objectName: "attachButton"
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 12
                    onClicked: chooser.pick()
                    contentItem: SymbolIcon {
                        name: "plus.circle.fill"
                        size: 20
                        color: Theme.palette.text
                        opacity: 0.75
                    }
                    Pointable {}

                    ToolTip {
                        id: noChooser
                        objectName: "noFileChooser"
                        text: Localizer.text("No file chooser can be opened here")
                        timeout: 4000
                    }
                }
                PlainTextArea {
                    id: textBox
                    objectName: "composerText"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    // 12 above and below the row, the text box 2 px down within it.
                    Layout.topMargin: 14
                    Layout.bottomMargin: 10
                    padding: 0
                    font.family: Theme.body.family
                    font.pixelSize: 16
                    text: root.viewModel.newMessage
                    onTextChanged: if (text !== root.viewModel.newMessage) root.viewModel.newMessage = text

                    // The prompt names the channel, a text of the service: drawn as plain text here,
                    // where the editor's own prompt would read it as rich text.
                    Text {
                        objectName: "composerPrompt"
                        anchors.fill: parent
                        visible: textBox.length === 0
                        text: root.placeholder
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: textBox.font
                        color: Theme.palette.tertiaryText
                    }
                }
                AbstractButton {
                    objectName: "sendButton"
                    visible: Preferences.showSendBtn
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 10
                    enabled: HistoryViewRules.composerHasContent(root.viewModel.newMessage, root.viewModel.attachments.length)
                    opacity: enabled ? 1 : 0.4
                    Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
                    onClicked: root.send()
                    contentItem: SymbolIcon {
                        name: "sendarrow"
                        size: 24
                        color: Theme.palette.accent
                    }
                    Pointable {}
                }
            }
        }
    }

    KeyDownHandler {
        editor: textBox
        onKeyDown: root.send()
    }

    AttachFileChooser {
        id: chooser
        onPicked: (choice) => {
            if (choice === AttachFileChooser.None) {
                noChooser.open()
                return
            }
            fileDialog.options = choice === AttachFileChooser.Desktop ? 0 : FileDialog.DontUseNativeDialog
            fileDialog.open()
        }
    }
    FileDialog {
        id: fileDialog
        objectName: "attachDialog"
        title: Localizer.text("Attach files")
        fileMode: FileDialog.OpenFiles
        onAccepted: root.viewModel.attachChosenFiles(selectedFiles)
    }

    Connections {
        target: root.viewModel
        function onChannelShown() { textBox.forceActiveFocus() }
    }
}
