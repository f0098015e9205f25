import QtQuick
import Tarnwick

// Read-only, selectable text from inline markdown, or from a localised sentence whose values are
// shown as plain text (`templateKey` with `templateValues`). Links open through Markdown.openLink,
// which opens only http, https and mailto addresses; the pointer shows which text is a link.
TextEdit {
    id: root
    property string markdown
    property int syntax: Markdown.InlineOnlyPreservingWhitespace
    property string templateKey
    property var templateValues: []
    // Rich text drawn right after the converted text, on its last line (Markdown.plainRun).
    property string appendedHtml

    readonly property string convertedHtml: templateKey !== ""
        ? Markdown.templateHtml(templateKey, templateValues, syntax)
        : Markdown.html(markdown, syntax, font)

    readOnly: true
    selectByMouse: true
    activeFocusOnPress: false
    wrapMode: Markdown.wrapsAnywhere(markdown) ? TextEdit.WrapAnywhere : TextEdit.Wrap
    textFormat: TextEdit.RichText
    color: Theme.palette.text
    selectionColor: Theme.palette.selection
    selectedTextColor: Theme.palette.text
    font: Theme.body
    text: "<style>a { color: " + Theme.palette.link + "; } code { background-color: " + Theme.palette.codeBackground
          + "; font-family: monospace; }</style>" + convertedHtml
          + appendedHtml

    onLinkActivated: (link) => Markdown.openLink(link)

    HoverHandler {
        cursorShape: root.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
    }
}
