import QtQuick
import Tarnwick

// A name from an embed as plain text: a link to `link` in `linkColor` when there is one (opened
// through Markdown.openLink), else text the user can select.
TextEdit {
    id: root
    property url link
    property color linkColor: Theme.palette.link
    readonly property bool isLink: link.toString() !== ""

    textFormat: TextEdit.PlainText
    readOnly: true
    selectByMouse: !isLink
    color: isLink ? linkColor : Theme.palette.text
    selectionColor: Theme.palette.selection

    TapHandler {
        enabled: root.isLink
        onTapped: Markdown.openLink(root.link.toString())
    }
    HoverHandler {
        enabled: root.isLink
        cursorShape: Qt.PointingHandCursor
    }
}
