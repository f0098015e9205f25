import QtQuick
import QtQuick.Controls
import Tarnwick

// A borderless button that is a symbol alone, dimmed while pressed and faded while disabled, with a
// tooltip (a text key) on hover.
AbstractButton {
    id: root
    property string symbol
    property real symbolSize: 20
    property color color: Theme.palette.text
    property string helpKey: ""

    implicitWidth: symbolSize + 4
    implicitHeight: symbolSize + 4
    hoverEnabled: true
    opacity: enabled ? 1 : 0.35

    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            name: root.symbol
            size: root.symbolSize
            color: root.color
            opacity: root.down ? 0.6 : 1
        }
    }
    background: null

    ToolTip.visible: root.helpKey !== "" && root.hovered
    ToolTip.delay: 500
    ToolTip.text: root.helpKey === "" ? "" : Localizer.text(root.helpKey)

    Pointable {}
}
