import QtQuick
import QtQuick.Layouts
import Tarnwick

// A thin line with a day in its middle, between two messages of different days.
RowLayout {
    property string text
    spacing: 4

    HorizontalDividerView {}
    Text {
        text: parent.text
        textFormat: Text.PlainText
        font.family: Theme.body.family
        font.pixelSize: 12
        font.weight: Font.Medium
        color: Theme.palette.text
        opacity: 0.7
    }
    HorizontalDividerView {}
}
