import QtQuick
import Tarnwick

// One embed of a message: the card of RichEmbedView, or, for a GIF sent as a video, a notice.
Item {
    id: root
    // An EmbedDisplay.
    property var embed

    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight

    Loader {
        id: content
        width: root.width
        sourceComponent: root.embed.gifvNotice ? notice : card
    }
    Component {
        id: notice
        Text {
            objectName: "gifvNotice"
            text: Localizer.text("Rendering GIF-as-a-video isn't supported yet")
            textFormat: Text.PlainText
            font: Theme.body
            color: Theme.palette.text
        }
    }
    Component {
        id: card
        RichEmbedView {
            width: root.width
            embed: root.embed
        }
    }
}
