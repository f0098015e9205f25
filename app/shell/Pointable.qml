import QtQuick

// Put inside a control: the pointer turns into the pointing hand while it is over the control and
// the control is enabled, and back when it leaves (no cursor is ever pushed or popped by hand).
HoverHandler {
    enabled: parent ? parent.enabled : true
    cursorShape: Qt.PointingHandCursor
}
