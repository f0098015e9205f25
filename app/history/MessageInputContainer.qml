import QtQuick
import Tarnwick

// The foot of the history: the info bar behind the composer, the composer with its prompt for the
// shown channel, and the line of who is typing there in the band under the composer's panel. The
// composer empties the unsent text when it first shows.
Item {
    id: root
    required property MessagesViewModel viewModel
    // The composer's height, which the history's bottom space follows.
    readonly property real composerHeight: composer.height
    readonly property alias composer: composer

    implicitHeight: composer.implicitHeight

    MessageInfoBarView {
        objectName: "infoBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        isShown: root.viewModel.showingInfoBar
        state: root.viewModel.infoBarData
        onButtonClicked: root.viewModel.runInfoBarAction()
        onDismissClicked: root.viewModel.dismissInfoBar()
    }

    MessageInputView {
        id: composer
        objectName: "composer"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        viewModel: root.viewModel
        placeholder: Localizer.format(root.viewModel.placeholderKey, [root.viewModel.placeholderLabel])
        Component.onCompleted: root.viewModel.newMessage = ""
    }

    Row {
        objectName: "typingLine"
        visible: root.viewModel.typingShown
        anchors.left: parent.left
        anchors.bottom: composer.bottom
        anchors.leftMargin: 16
        height: 24
        spacing: 4

        VectorAnimationView {
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 24
            name: "typing-dots"
            loopMode: VectorAnimationView.Loop
            play: parent.visible
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: -4
            Text {
                objectName: "typingWho"
                text: root.viewModel.typingWho
                textFormat: Text.PlainText
                font.family: Theme.body.family
                font.pixelSize: Theme.body.pixelSize
                font.weight: Font.DemiBold
                color: Theme.palette.text
            }
            Text {
                objectName: "typingText"
                text: Localizer.format(" %@ typing...", [root.viewModel.typingVerb])
                textFormat: Text.PlainText
                font: Theme.body
                color: Theme.palette.text
            }
        }
    }
}
