import QtQuick
import Tarnwick

// The line of a system message: a tinted symbol and a sentence whose names are bold (a name is shown
// exactly as it is), followed by the send time; in the reply preview (`mini`) smaller, without side
// padding and without the time.
Row {
    id: root
    // The history's std::shared_ptr<const ambrell::Message>.
    property var message
    // The signed-in user ("" while the session does not know it): a call reads by it.
    property string currentUserID
    property bool mini: false

    readonly property var line: MessageContent.action(message, currentUserID)

    spacing: mini ? 4 : 16

    Item {
        anchors.verticalCenter: parent.verticalCenter
        width: symbol.width + (root.mini ? 0 : 24)
        height: symbol.height
        SymbolIcon {
            id: symbol
            objectName: "actionSymbol"
            x: root.mini ? 0 : 12
            name: root.line.icon
            size: root.mini ? 12 : 16
            color: MessageContent.actionColor(root.line.tint, Theme.palette)
        }
    }

    MarkdownText {
        objectName: "actionText"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.width - x)
        templateKey: root.line.textKey
        templateValues: root.line.values
        font.family: Theme.body.family
        font.pixelSize: 14
        opacity: 0.75
        appendedHtml: root.mini ? "" : Markdown.plainRun(" ", 14, false, Theme.palette.text)
                                      + Markdown.plainRun(MessageContent.sentDate(root.message), 12, false,
                                                          Theme.palette.text)
    }
}
