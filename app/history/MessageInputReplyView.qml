import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The strip at the top of the composer while replying: whom the reply answers, whether that author
// is mentioned (not offered for a reply to one's own message), and a button that cancels the reply.
Rectangle {
    id: root
    required property MessagesViewModel viewModel
    readonly property var reply: viewModel.replying

    implicitHeight: row.implicitHeight + 16
    color: Qt.rgba(Theme.palette.control.r, Theme.palette.control.g, Theme.palette.control.b, 0.3)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 12

        MarkdownText {
            objectName: "replyingTo"
            Layout.fillWidth: true
            templateKey: "Replying to **%@**"
            templateValues: [root.reply ? root.reply.authorUsername : ""]
        }
        AbstractButton {
            id: pingToggle
            objectName: "pingToggle"
            visible: !!root.reply && HistoryViewRules.replyOffersPingToggle(root.reply, root.viewModel.currentUserID)
            onClicked: root.viewModel.replying = root.reply.togglingPing()
            contentItem: Row {
                spacing: 4
                readonly property color tint: root.reply && root.reply.ping ? Theme.palette.link : Theme.palette.tertiaryText
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "at"
                    size: 14
                    color: parent.tint
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Localizer.text(root.reply && root.reply.ping ? "On" : "Off")
                    font.family: Theme.body.family
                    font.pixelSize: 14
                    font.bold: true
                    color: parent.tint
                }
            }
        }
        Rectangle {
            visible: pingToggle.visible
            Layout.fillHeight: true
            implicitWidth: 1
            color: Theme.palette.separator
        }
        AbstractButton {
            objectName: "cancelReply"
            onClicked: root.viewModel.replying = undefined
            contentItem: SymbolIcon {
                name: "x.circle.fill"
                size: 16
                color: Theme.palette.secondaryText
            }
        }
    }
}
