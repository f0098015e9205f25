import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarnwick

// The scrolling form of the detail column: its children stacked in a column, padded `inset` (20) on every
// side, the scroll bar shown when the content is taller than the column.
ScrollView {
    id: form
    default property alias content: column.data
    // The space around the content.
    property real inset: 20

    clip: true
    contentWidth: availableWidth
    ScrollBar.vertical.policy: contentHeight > height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded

    ColumnLayout {
        id: column
        x: form.inset
        y: form.inset
        width: form.availableWidth - 2 * form.inset
        spacing: 18
    }
    // The bottom padding.
    contentHeight: column.implicitHeight + 2 * inset
}
