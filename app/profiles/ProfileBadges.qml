import QtQuick
import QtQuick.Controls
import Tarnwick

// The badges of a profile's account flags and subscription, in the order ProfileCardModel gives
// them: each image at its own size in a 22 × 22 frame, with its tooltip when it has one, wrapping
// into rows like words. The cloud reaches 2 past its frame on every side, so the outer badges line
// up with its edges and neighbours stand 4 apart.
Item {
    id: root
    // Each {"asset": image name, "tooltip": plain text}.
    property var badges: []

    implicitHeight: Math.max(0, cloud.implicitHeight - 4)

    TagCloudView {
        id: cloud
        x: -2
        y: -2
        width: root.width + 4
        Repeater {
            model: root.badges
            delegate: Item {
                id: badge
                required property var modelData
                objectName: "profileBadge"
                width: 22
                height: 22
                Image {
                    anchors.centerIn: parent
                    source: "qrc:/images/" + badge.modelData.asset + ".svg"
                    sourceSize: Qt.size(20 * Screen.devicePixelRatio, 20 * Screen.devicePixelRatio)
                    width: 20
                    height: 20
                    smooth: true
                }
                HoverHandler {
                    id: hover
                }
                ToolTip.visible: hover.hovered && badge.modelData.tooltip !== ""
                ToolTip.text: badge.modelData.tooltip
                ToolTip.delay: 500
            }
        }
    }
}
