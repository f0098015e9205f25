import QtQuick
import Tarnwick

// The translucent backdrop behind the server rail (the window's own colour shows through a little).
Rectangle {
    color: Qt.rgba(Theme.palette.sidebar.r, Theme.palette.sidebar.g, Theme.palette.sidebar.b, 0.92)
}
