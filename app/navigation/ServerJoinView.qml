import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The server-join dialog: an invite code or link is cut, looked up and reported; nothing is joined.
// `closeRequested` asks the presenter to take the sheet away; a lookup never closes it.
DialogView {
    id: root
    signal closeRequested()

    title: "server.join.title"
    description: "server.join.caption"
    analyticsType: "Join Guild"
    analyticsFrom: "Server List"

    ServerJoinModel {
        id: join
    }

    Label {
        objectName: "fieldHeader"
        Layout.fillWidth: true
        text: Localizer.text(join.error !== "" ? join.error : "server.join.fieldHeader")
        textFormat: Text.PlainText
        font.family: Theme.headline.family
        font.pixelSize: Theme.headline.pixelSize
        font.weight: Font.Medium
        font.capitalization: Font.AllUppercase
        color: join.error !== "" ? Theme.palette.danger : Theme.palette.text
        opacity: 0.75
        wrapMode: Text.Wrap
    }
    TextField {
        objectName: "inviteField"
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        implicitHeight: 36
        text: join.invite
        onTextEdited: join.invite = text
        placeholderText: Localizer.text("server.join.placeholder")
        font: Theme.body
        color: Theme.palette.text
        placeholderTextColor: Theme.palette.tertiaryText
        selectionColor: Theme.palette.selection
        background: Rectangle {
            radius: 6
            color: Theme.palette.window
            border.width: 1
            border.color: parent.activeFocus ? Theme.palette.accent : Theme.palette.separator
        }
        onAccepted: join.startJoin()
    }
    Label {
        Layout.fillWidth: true
        text: Localizer.text("server.join.egHeader")
        textFormat: Text.PlainText
        font.family: Theme.headline.family
        font.pixelSize: Theme.headline.pixelSize
        font.weight: Font.Medium
        font.capitalization: Font.AllUppercase
        color: Theme.palette.text
        opacity: 0.75
    }
    // The service's own forms: a bare code, its short link, and the long link of a custom code.
    Label {
        objectName: "inviteExamples"
        Layout.fillWidth: true
        text: "hTKzmak\nhttps://discord.gg/hTKzmak\nhttps://discord.com/invite/cool-people"
        textFormat: Text.PlainText
        font: Theme.body
        color: Theme.palette.text
    }

    actionRowContent: [
        FlatButton {
            objectName: "closeButton"
            textual: true
            text: Localizer.text("action.close")
            onClicked: root.closeRequested()
        },
        Item {
            Layout.fillWidth: true
        },
        FlatButton {
            objectName: "joinButton"
            prominent: true
            enabled: !join.loading
            text: join.loading ? "" : Localizer.text("server.join.action")
            onClicked: join.startJoin()
            BusyIndicator {
                anchors.centerIn: parent
                width: 16
                height: 16
                running: join.loading
                visible: running
            }
        }
    ]
}
