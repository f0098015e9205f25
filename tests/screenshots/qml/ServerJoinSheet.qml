import QtQuick
import Tarnwick

// The server-join dialog on the sheet's background.
Rectangle {
    color: Theme.palette.elevated
    implicitWidth: dialog.implicitWidth
    implicitHeight: dialog.implicitHeight

    ServerJoinView {
        id: dialog
    }
}
